#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Assets/DataAsset.h"
#include "Platform/Core/Ref.h"

namespace Game::Upgrades {

namespace Executors {
class LevelUpgradeExecutor;
}

// One one-time upgrade of the level shop. Its executor is a scene component.
class LevelUpgrade : public Platform::DataAsset {
    PLATFORM_OBJECT(LevelUpgrade, Platform::DataAsset)

    std::string id;
    std::string name;
    std::string description;
    std::string icon;
    int price = 0;
    Platform::Ref<Executors::LevelUpgradeExecutor> executor;
};

// Upgrades and nested collections; `upgrades()` flattens them depth first. A collection that
// reaches itself again is not walked a second time.
class LevelUpgradesCollection : public Platform::DataAsset {
    PLATFORM_OBJECT(LevelUpgradesCollection, Platform::DataAsset)

    std::vector<std::shared_ptr<const LevelUpgrade>> _upgrades;
    std::vector<std::shared_ptr<const LevelUpgradesCollection>> _collections;

    std::vector<std::shared_ptr<const LevelUpgrade>> upgrades() const;

private:
    void Collect(std::vector<std::shared_ptr<const LevelUpgrade>>& out,
                 std::vector<const LevelUpgradesCollection*>& path) const;
};

}  // namespace Game::Upgrades
