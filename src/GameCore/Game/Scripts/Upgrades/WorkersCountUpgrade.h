#pragma once

#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeExecutor.h"

namespace Game::Upgrades::Executors {

// One more worker, spawned and set to work; no modifier. It needs room for the worker both
// under the customers' count and under the workers' limit.
class WorkersCountUpgrade : public CoreSdk::AutoBattlers::SelectUpgrade::SelectableUpgradeExecutor {
    PLATFORM_OBJECT(WorkersCountUpgrade, CoreSdk::AutoBattlers::SelectUpgrade::SelectableUpgradeExecutor)
    bool CanExecute() const override;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override {
        return {FloatModifier(1.f, NumericAction::Add)};
    }
    void Read(const nlohmann::json& j) override;
};

}  // namespace Game::Upgrades::Executors
