#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "CoreSdk/Idle/Upgrades/Upgrade.h"
#include "CoreSdk/Idle/Upgrades/UpgradesSubCollection.h"
#include "Platform/Assets/DataAsset.h"

namespace Marvek::Idle::Upgrades {

// A list of upgrades and of sub-collections. Its asset is {"_upgrades": [...]}, each entry an
// upgrade written in place or the resource path of an Upgrade asset. Sub-collections are code
// (nothing can name their class in data), so an asset with a non-empty "_subCollections" is
// refused.
class UpgradesCollection : public Platform::DataAsset {
    PLATFORM_OBJECT(UpgradesCollection, Platform::DataAsset)

    using UpgradePtr = std::shared_ptr<const Upgrade>;
    using SubCollectionPtr = std::shared_ptr<const UpgradesSubCollection>;

    UpgradesCollection() = default;
    explicit UpgradesCollection(std::vector<UpgradePtr> upgrades,
                                std::vector<SubCollectionPtr> subCollections = {})
        : _upgrades(std::move(upgrades)), _subCollections(std::move(subCollections)) {}

    // A new list: the collection's own upgrades, then each sub-collection's, in list order
    // (empty slots left out).
    std::vector<UpgradePtr> upgrades() const;

private:
    friend void from_json(const nlohmann::json& j, UpgradesCollection& collection);

    std::vector<UpgradePtr> _upgrades;
    std::vector<SubCollectionPtr> _subCollections;
};

void from_json(const nlohmann::json& j, UpgradesCollection& collection);

}  // namespace Marvek::Idle::Upgrades
