#pragma once

#include <memory>

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "Platform/Core/Component.h"

namespace GameCore::Game::Scripts::Items {
class ItemConfig;
}

namespace Game::Upgrades::Executors {

// What a bought level upgrade does. Each executor adds its modifier under itself without
// replacing, so running one twice stacks.
class LevelUpgradeExecutor : public Platform::Component {
    PLATFORM_OBJECT(LevelUpgradeExecutor, Platform::Component)

    LevelUpgradeExecutor() { frameCalls(Platform::FrameCalls::None); }
    virtual void Execute(bool init) = 0;
};

// One more customer at a time.
class CustomersCountExecutor : public LevelUpgradeExecutor {
    PLATFORM_OBJECT(CustomersCountExecutor, LevelUpgradeExecutor)
    void Execute(bool init) override;
};

// More income for one item.
class ItemIncomeExecutor : public LevelUpgradeExecutor {
    PLATFORM_OBJECT(ItemIncomeExecutor, LevelUpgradeExecutor)
    FloatModifier _modifier;
    std::shared_ptr<const GameCore::Game::Scripts::Items::ItemConfig> _item;
    void Execute(bool init) override;
};

// A production-duration modifier for one item.
class ProducerSpeedExecutor : public LevelUpgradeExecutor {
    PLATFORM_OBJECT(ProducerSpeedExecutor, LevelUpgradeExecutor)
    std::shared_ptr<const GameCore::Game::Scripts::Items::ItemConfig> _targetItemConfig;
    FloatModifier _modifier;
    void Execute(bool init) override;
};

// A speed modifier for every worker.
class WorkersSpeedExecutor : public LevelUpgradeExecutor {
    PLATFORM_OBJECT(WorkersSpeedExecutor, LevelUpgradeExecutor)
    FloatModifier _modifier;
    void Execute(bool init) override;
};

}  // namespace Game::Upgrades::Executors
