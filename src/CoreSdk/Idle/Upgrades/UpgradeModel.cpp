/*
 * Connects an upgrade's configuration with its saved level. Reads and changes of the level go
 * through one save property, and the value is calculated from the current level on each call, so
 * it is never stale. Methods test _upgrade before they touch the property.
 */
#include "CoreSdk/Idle/Upgrades/UpgradeModel.h"

#include <utility>

#include "CoreSdk/Core/Saves/SavePaths.h"

namespace Marvek::Idle::Upgrades {

UpgradeModel::UpgradeModel(std::shared_ptr<const Upgrade> upgrade)
    : UpgradeModel(std::move(upgrade), Core::Utilities::SavePaths::crossLevelDefaultFile()) {}

UpgradeModel::UpgradeModel(std::shared_ptr<const Upgrade> upgrade, std::string filePath)
    : _upgrade(std::move(upgrade)), _filePath(std::move(filePath)) {}

// Requires a non-null _upgrade, whose id is the key. The member is mutable so that the const
// level() can create it.
Core::Saves::TheSaveProperty<int>& UpgradeModel::levelProperty() const {
    if (!_levelProperty)
        _levelProperty = std::make_unique<Core::Saves::TheSaveProperty<int>>(_upgrade->id, _filePath, 0);
    return *_levelProperty;
}

int UpgradeModel::level() const {
    return _upgrade ? levelProperty().value() : 0;
}

float UpgradeModel::value() const {
    return _upgrade ? _upgrade->valueConfig.Calculate(level()) : 0.f;
}

int UpgradeModel::maxLevel() const {
    return _upgrade ? _upgrade->maxLevel : 0;
}

bool UpgradeModel::CanLevelUp() const {
    return _upgrade && level() < maxLevel();  // maxLevel >= level + 1, without overflow
}

void UpgradeModel::LevelUp() {
    if (!CanLevelUp()) return;
    // The level is stored before the signal, so listeners already read the new level and value.
    // With maxLevel 5, level 4 becomes 5 and the next call returns early.
    levelProperty().value(level() + 1);
    onUpgrade.Dispatch();
}

void UpgradeModel::SetLevel(int level) {
    if (_upgrade) levelProperty().value(level);
}

void UpgradeModel::ClearSave() {
    if (!_upgrade) return;
    _levelProperty.reset();  // its loaded level must not be written back
    // With an empty path only the property is dropped and no file is touched.
    if (!_filePath.empty()) _upgrade->ClearSave(_filePath);
}

}  // namespace Marvek::Idle::Upgrades
