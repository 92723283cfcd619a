#include <algorithm>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Renovate/GroupRenovateManager.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovateManager.h"

namespace GameCore::Game::Scripts::Renovate {

namespace {
// Every set hands the file to the save writer, so the save registry's flush has nothing to add;
// left out of it, a value that was only read is never written.
constexpr bool kRegistered = false;
}  // namespace

using Marvek::Core::Utilities::SavePaths;

RenovateManager::~RenovateManager() = default;

std::string RenovateManager::path() const {
    return SavePaths::crossLevelDefaultFile();
}

Marvek::Core::Saves::TheSaveProperty<int>& RenovateManager::renovateLevel() {
    if (!_renovateLevel)
        _renovateLevel =
            std::make_unique<Marvek::Core::Saves::TheSaveProperty<int>>(key(), path(), kRegistered, 0);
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

std::string GroupRenovateManager::key() const {
    if (!upgradePoint || upgradePoint->id().empty()) return kLevelKey;
    return std::string(kLevelKey) + "_" + upgradePoint->id();
}

}  // namespace GameCore::Game::Scripts::Renovate
