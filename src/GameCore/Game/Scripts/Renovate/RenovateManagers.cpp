#include <algorithm>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Renovate/GroupRenovateManager.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovateManager.h"

namespace GameCore::Game::Scripts::Renovate {

using Marvek::Core::Utilities::SavePaths;

RenovateManager::~RenovateManager() = default;

std::string RenovateManager::path() const {
    return SavePaths::crossLevelDefaultFile();
}

Marvek::Core::Saves::TheSaveProperty<int>& RenovateManager::renovateLevel() {
    if (!_renovateLevel)
        _renovateLevel = std::make_unique<Marvek::Core::Saves::TheSaveProperty<int>>(key(), path(), 0);
    return *_renovateLevel;
}

int RenovateManager::level() {
    // A level below 0 (an edited file) reads as 0: it would index the price list and looks
    // before their first and take order size away.
    return std::max(renovateLevel().value(), 0);
}

void RenovateManager::LevelUp() {
    const int next = level() + 1;
    renovateLevel().value(next);
    onLevelUp.Dispatch(next);
}

void RenovateManager::SetLevel(int target) {
    if (level() >= target) return;
    renovateLevel().value(target);
    onLevelUp.Dispatch(target);
}

void GroupRenovateManager::DeclareBinds(Platform::BindTable<GroupRenovateManager>& t) {
    t.Add(&GroupRenovateManager::gameLevel, "gameLevel");
    t.Add(&GroupRenovateManager::upgradePoint, "upgradePoint");
}

std::string GroupRenovateManager::path() const {
    // Without a running level the value lives in memory only.
    if (!gameLevel || gameLevel->id().empty()) return {};
    return SavePaths::GetLevelFile(gameLevel->id(), kFileName);
}

// Groups whose points share an id share this key, and so overwrite each other's level.
std::string GroupRenovateManager::key() const {
    if (!upgradePoint || upgradePoint->id().empty()) return kLevelKey;
    return std::string(kLevelKey) + "_" + upgradePoint->id();
}

}  // namespace GameCore::Game::Scripts::Renovate
