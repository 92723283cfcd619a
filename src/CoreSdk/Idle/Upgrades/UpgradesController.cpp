/*
 * Looks up upgrade configurations by id and creates their models on demand.
 */
#include "CoreSdk/Idle/Upgrades/UpgradesController.h"

#include "CoreSdk/Core/Saves/SavePaths.h"

namespace Marvek::Idle::Upgrades {

std::vector<std::shared_ptr<const Upgrade>> UpgradesController::upgrades() const {
    return _collection ? _collection->upgrades() : std::vector<std::shared_ptr<const Upgrade>>{};
}

UpgradeModel& UpgradesController::GetModel(const std::string& id) {
    // An unknown id is cached too, with a model that has no upgrade. A model keeps the
    // configuration found at its first request, even if another collection is set later.
    auto& slot = _models[id];
    if (!slot) slot = std::make_unique<UpgradeModel>(GetConfig(id), GetFilePath());
    return *slot;
}

std::shared_ptr<const Upgrade> UpgradesController::GetConfig(const std::string& id) const {
    // The list is rebuilt and searched on each call; with duplicate ids the first one wins.
    for (auto& upgrade : upgrades()) {
        if (upgrade->id == id) return upgrade;
    }
    return nullptr;
}

std::string UpgradesController::GetFilePath() const {
    return Core::Utilities::SavePaths::crossLevelDefaultFile();
}

}  // namespace Marvek::Idle::Upgrades
