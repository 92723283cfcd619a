#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Idle/Upgrades/Upgrade.h"
#include "Platform/Assets/DataAsset.h"

namespace Marvek::Idle::Upgrades {

// A source of further upgrades for a collection; derived classes are built in code.
class UpgradesSubCollection : public Platform::DataAsset {
    PLATFORM_OBJECT(UpgradesSubCollection, Platform::DataAsset)

    virtual std::vector<std::shared_ptr<const Upgrade>> GetUpgrades() const = 0;
};

}  // namespace Marvek::Idle::Upgrades
