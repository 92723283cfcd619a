#pragma once

#include <memory>
#include <string>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfig.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Object.h"

namespace CoreSdk::AutoBattlers::Talents {

// A perk owned permanently, 0 to 3 times; every copy runs the perk once at each level start.
// The count lives in "Saves/Game/Talents.save" under the perk's id.
class TalentModel : public Platform::Object {
    PLATFORM_OBJECT(TalentModel, Platform::Object)

    static constexpr int kMaxCount = 3;

    explicit TalentModel(SelectUpgrade::Configs::SelectableUpgradeConfigPtr config);

    const SelectUpgrade::Configs::SelectableUpgradeConfigPtr& config() const { return _config; }
    const std::string& id() const { return _config->id; }
    // The saved count, kept within 0..3 (a damaged file cannot grant more copies).
    int count() const;
    // One more copy, saved at once; then onUpgrade.
    void Upgrade();
    // Runs the perk once per owned copy, with this model as sender; no CanExecute test.
    void Apply();

    std::string GetDescription(const std::string& colorHex) const {
        return GetDescription(count(), colorHex);
    }
    // Each value is the per-copy bonus times the copies (times 1 below two copies).
    std::string GetDescription(int buffsCount, const std::string& colorHex) const;

    Marvek::Core::Signals::TheSignal<TalentModel*> onUpgrade;

private:
    SelectUpgrade::Configs::SelectableUpgradeConfigPtr _config;
    mutable Marvek::Core::Saves::TheSaveProperty<int> _countProperty;
};

}  // namespace CoreSdk::AutoBattlers::Talents
