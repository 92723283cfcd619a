#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CoreSdk/Idle/Upgrades/Upgrade.h"
#include "CoreSdk/Idle/Upgrades/UpgradeModel.h"
#include "CoreSdk/Idle/Upgrades/UpgradesCollection.h"
#include "Platform/Core/Component.h"

namespace Marvek::Idle::Upgrades {

// Hands out one model per upgrade id, saving to GetFilePath(). Models live as long as the
// controller; keep one beyond a call through a Platform::Ref.
class UpgradesController : public Platform::Component {
    PLATFORM_OBJECT(UpgradesController, Platform::Component)

    const std::shared_ptr<const UpgradesCollection>& collection() const { return _collection; }
    void collection(std::shared_ptr<const UpgradesCollection> collection) {
        _collection = std::move(collection);
    }

    // The collection's upgrades (empty without a collection).
    std::vector<std::shared_ptr<const Upgrade>> upgrades() const;
    // The cached model of the id, else a new one for GetConfig(id), cached under the id.
    UpgradeModel& GetModel(const std::string& id);
    UpgradeModel& GetModel(const Upgrade& upgrade) { return GetModel(upgrade.id); }
    // The first upgrade with the id, or null.
    std::shared_ptr<const Upgrade> GetConfig(const std::string& id) const;
    // The save file of the models: the cross-level default file.
    virtual std::string GetFilePath() const;
    float GetValue(const Upgrade& upgrade) { return GetModel(upgrade).value(); }
    float GetValue(const std::string& id) { return GetModel(id).value(); }

private:
    std::shared_ptr<const UpgradesCollection> _collection;
    std::map<std::string, std::unique_ptr<UpgradeModel>> _models;
};

}  // namespace Marvek::Idle::Upgrades
