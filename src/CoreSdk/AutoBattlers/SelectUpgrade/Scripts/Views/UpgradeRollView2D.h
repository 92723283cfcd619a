/*
 * Binds the generic slot and reel templates to perks: a slot carries a SelectableUpgradeConfig,
 * and the reel fills itself with such slots from its pool and scrolls them until the target perk
 * is in the visible one.
 */
#pragma once

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfig.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/RollPointView.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/RollView2D.h"
#include "CoreSdk/Core/Pool/IPool.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views {

// A perk slot; it knows the pool that owns it. Perk reels run on unscaled time, so they spin
// while the game is paused.
class UpgradeRollPointView : public RollPointView<Configs::SelectableUpgradeConfig>,
                             public Core::Pool::IPoolItem<UpgradeRollPointView> {
    PLATFORM_OBJECT(UpgradeRollPointView, RollPointView<Configs::SelectableUpgradeConfig>,
                    Core::Pool::IPoolItem<UpgradeRollPointView>)

    bool isIndependentUpdate() const override { return true; }
    Platform::Ref<Core::Pool::IPool<UpgradeRollPointView>> pool() const override { return _pool; }
    void pool(Platform::Ref<Core::Pool::IPool<UpgradeRollPointView>> value) override {
        _pool = std::move(value);
    }

private:
    Platform::Ref<Core::Pool::IPool<UpgradeRollPointView>> _pool;
};

// RollView2D::Rotate asks for isIndependentUpdate while it builds a spin and hands the answer to
// the one sequence that holds the slots' moves and blurs. The base answers false, which would tie
// the spin to game time.
class UpgradeRollView2D : public RollView2D<UpgradeRollPointView, Configs::SelectableUpgradeConfig> {
    PLATFORM_OBJECT(UpgradeRollView2D, RollView2D<UpgradeRollPointView, Configs::SelectableUpgradeConfig>)

    bool isIndependentUpdate() const override { return true; }
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views
