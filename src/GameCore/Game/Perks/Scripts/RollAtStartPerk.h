#pragma once

#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeExecutor.h"

namespace GameCore::Game::Perks::Scripts {

// More free perk selections at the level's start (the selection popup's roll-at-start count).
// It only counts on a level start, so a pick during the run takes effect at the next start.
class RollAtStartPerk : public CoreSdk::AutoBattlers::SelectUpgrade::SelectableUpgradeExecutor {
    PLATFORM_OBJECT(RollAtStartPerk, CoreSdk::AutoBattlers::SelectUpgrade::SelectableUpgradeExecutor)
    int _rollCount = 1;
    void Execute(const Platform::Object& sender) override;
    std::vector<FloatModifier> GetModifiers() const override {
        return {FloatModifier(static_cast<float>(_rollCount), NumericAction::Add)};
    }
    void Read(const nlohmann::json& j) override;
};

}  // namespace GameCore::Game::Perks::Scripts
