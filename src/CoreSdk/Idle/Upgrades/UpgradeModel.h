#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Idle/Upgrades/Upgrade.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/TypeInfo.h"

namespace Marvek::Idle::Upgrades {

// An upgrade's saved level: a save property with the upgrade's id as key, made on first use.
// A model without an upgrade (an unknown id) is level 0 with value 0 and never levels up.
class UpgradeModel : public Platform::Object {
    PLATFORM_OBJECT(UpgradeModel, Platform::Object)

    // Saves to the cross-level default file.
    explicit UpgradeModel(std::shared_ptr<const Upgrade> upgrade);
    UpgradeModel(std::shared_ptr<const Upgrade> upgrade, std::string filePath);

    // The saved level (the first read loads it).
    int level() const;
    // The upgrade's value at the saved level.
    float value() const;
    int maxLevel() const;
    const std::shared_ptr<const Upgrade>& upgrade() const { return _upgrade; }
    const std::string& filePath() const { return _filePath; }

    bool CanLevelUp() const;
    // Raises the level by one, stores it and dispatches onUpgrade; nothing at the maximum.
    void LevelUp();
    // Sets and stores the level, unbounded and without onUpgrade.
    void SetLevel(int level);
    // Deletes the saved level from this model's file; the next read gives 0.
    void ClearSave();

    Core::Signals::TheSignal<> onUpgrade;

private:
    Core::Saves::TheSaveProperty<int>& levelProperty() const;

    std::shared_ptr<const Upgrade> _upgrade;
    std::string _filePath;
    mutable std::unique_ptr<Core::Saves::TheSaveProperty<int>> _levelProperty;
};

}  // namespace Marvek::Idle::Upgrades
