#pragma once

#include <memory>

#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeExecutor.h"
#include "CoreSdk/Core/Configs/IdConfig.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/IntModifier.h"

namespace GameCore::Game::Scripts::Items {
class ItemsCollection;
}

namespace GameCore::Game::Perks::Scripts {

using CoreSdk::AutoBattlers::SelectUpgrade::SelectableUpgradeExecutor;

// The damage of each item of a collection (an ItemsCollection asset path).
class CollectionDamagePerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(CollectionDamagePerk, SelectableUpgradeExecutor)
    std::shared_ptr<const GameCore::Game::Scripts::Items::ItemsCollection> _collection;
    // Shared by every item's damage, so one pick adds the same object to each.
    std::shared_ptr<FloatModifier> _damageModifier = std::make_shared<FloatModifier>();
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override { return {*_damageModifier}; }
    void Read(const nlohmann::json& j) override;
};

// The allies' critical chance (in percent).
class CritChancePerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(CritChancePerk, SelectableUpgradeExecutor)
    IntModifier _modifier;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override { return {_modifier.ConvertToFloat()}; }
    void Read(const nlohmann::json& j) override;
};

// The allies' critical damage factor.
class CritDamagePerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(CritDamagePerk, SelectableUpgradeExecutor)
    FloatModifier _modifier;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override { return {_modifier}; }
    void Read(const nlohmann::json& j) override;
};

// The damage a leaving ally deals around it.
class DamageOnDiePerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(DamageOnDiePerk, SelectableUpgradeExecutor)
    FloatModifier _modifier;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override { return {_modifier}; }
    void Read(const nlohmann::json& j) override;
};

// The income of every item income model that exists now (id "").
class ItemsIncomePerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(ItemsIncomePerk, SelectableUpgradeExecutor)
    FloatModifier _modifier;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override { return {_modifier}; }
    void Read(const nlohmann::json& j) override;
};

// Unlocks a group of the level's objects by id ({"_config": {"id": "..."}} or {"_config": "..."}).
class LevelActivatorPerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(LevelActivatorPerk, SelectableUpgradeExecutor)
    CoreSdk::Core::Configs::IdConfig _config;
    bool CanExecute() const override;
    void Execute(const Platform::Object& sender) override;
    void Read(const nlohmann::json& j) override;
};

// The tower's maximum health, then a heal by the modifier's bare value whatever its action.
class PlayerTowerHealthPerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(PlayerTowerHealthPerk, SelectableUpgradeExecutor)
    FloatModifier _modifier;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override { return {_modifier}; }
    void Read(const nlohmann::json& j) override;
};

// The maximum level of every registered producer point.
class ProducerMaxLevelPerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(ProducerMaxLevelPerk, SelectableUpgradeExecutor)
    IntModifier _modifier;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override { return {_modifier.ConvertToFloat()}; }
    void Read(const nlohmann::json& j) override;
};

// The tower's heal at every new wave.
class WaveHealPerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(WaveHealPerk, SelectableUpgradeExecutor)
    float _reward = 0.f;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override {
        return {FloatModifier(_reward, NumericAction::Add)};
    }
    void Read(const nlohmann::json& j) override;
};

// The number of uses of every item.
class WarriorUseAmountPerk : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(WarriorUseAmountPerk, SelectableUpgradeExecutor)
    IntModifier _intModifier;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override { return {_intModifier.ConvertToFloat()}; }
    void Read(const nlohmann::json& j) override;
};

}  // namespace GameCore::Game::Perks::Scripts
