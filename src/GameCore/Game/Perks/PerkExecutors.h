#pragma once

#include <memory>

#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeExecutor.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"

namespace GameCore::Game::Scripts::Items {
class ItemConfig;
}

// Perks that change the shop and the battle. Unless noted, an execution adds one modifier
// under the sender with the id "Perks" without replacing the sender's earlier ones, so every
// pick and every talent copy stacks. Item references are ItemConfig asset paths.
namespace GameCore::Game::Perks {

using CoreSdk::AutoBattlers::SelectUpgrade::SelectableUpgradeExecutor;

// Switches on the first producer point of `_config`'s item that is registered and switched off.
class ActiveProducerPointPerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(ActiveProducerPointPerk, SelectableUpgradeExecutor)
    std::shared_ptr<const Scripts::Items::ItemConfig> _config;
    bool CanExecute() const override;
    void Execute(const Platform::Object& sender) override;
    void Read(const nlohmann::json& j) override;
};

// The global damage of every item.
class AllyDamagePerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(AllyDamagePerk, SelectableUpgradeExecutor)
    FloatModifier _damage;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override { return {_damage}; }
    void Read(const nlohmann::json& j) override;
};

// The speed of the shared character mover.
class AllyMovementPerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(AllyMovementPerk, SelectableUpgradeExecutor)
    FloatModifier _speedModifier;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override { return {_speedModifier}; }
    void Read(const nlohmann::json& j) override;
};

// More soft currency per killed enemy.
class DieIncomePerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(DieIncomePerk, SelectableUpgradeExecutor)
    float _income = 0.f;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override {
        return {FloatModifier(_income, NumericAction::Add)};
    }
    void Read(const nlohmann::json& j) override;
};

// More customers at a time, within the customers' limit.
class NewWarriorPerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(NewWarriorPerk, SelectableUpgradeExecutor)
    int _warriors = 1;
    bool CanExecute() const override;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override {
        return {FloatModifier(static_cast<float>(_warriors), NumericAction::Add)};
    }
    void Read(const nlohmann::json& j) override;
};

// The production duration of every producer place registered now. The executor itself is the
// sender, whoever asks, and its modifier replaces its earlier one (id "null"): repeats do not stack.
class ProductionSpeedPerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(ProductionSpeedPerk, SelectableUpgradeExecutor)
    FloatModifier _modifier;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override { return {_modifier}; }
    void Read(const nlohmann::json& j) override;
};

// More soft currency per passed wave.
class WaveIncomePerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(WaveIncomePerk, SelectableUpgradeExecutor)
    float _reward = 0.f;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override {
        return {FloatModifier(_reward, NumericAction::Add)};
    }
    void Read(const nlohmann::json& j) override;
};

// Registers the executor kinds of the game (those of Perks, Perks::Scripts and the upgrade
// executors) for perk and talent assets; safe to call more than once.
void RegisterPerkExecutors();

}  // namespace GameCore::Game::Perks
