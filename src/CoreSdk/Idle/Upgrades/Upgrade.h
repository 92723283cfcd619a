#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "CoreSdk/Core/Balance/GameBalanceValueConfig.h"
#include "Platform/Assets/DataAsset.h"

namespace Marvek::Idle::Upgrades {

// A leveled upgrade. Its asset is {"id": "...", "icon": "<sprite>", "maxLevel": 5,
// "valueConfig": {...}}; missing fields keep their defaults.
class Upgrade : public Platform::DataAsset {
    PLATFORM_OBJECT(Upgrade, Platform::DataAsset)

    std::string icon;  // the sprite's name
    std::string id;    // the save key of the level
    Core::Balance::GameBalanceValueConfig valueConfig;
    int maxLevel = 0;

    float GetValue(int level) const { return valueConfig.Calculate(level); }
    // The value truncated toward zero.
    float GetValueInt(int level) const;
    // Deletes the saved level (the key `id`) from `filePath`, in its copy and on disk. Pass the
    // file the upgrade's models save to; the default is that of a model made without a file.
    void ClearSave(const std::string& filePath) const;
    void ClearSave() const;
    void DebugValues() const {}
};

void from_json(const nlohmann::json& j, Upgrade& upgrade);

}  // namespace Marvek::Idle::Upgrades
