#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeExecutor.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/Rarity.h"
#include "CoreSdk/Core/Configs/DataConfig.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Configs {

// A named, rated and pictured upgrade.
class UpgradeConfig : public ZelvoCore::Game::Configs::DataConfigs::DataConfig {
    PLATFORM_OBJECT(UpgradeConfig, ZelvoCore::Game::Configs::DataConfigs::DataConfig)

    // The key saved in a level's perk list and in the talent counts.
    std::string id;
    std::string upgradeName;
    Settings::Rarity rarity = Settings::Rarity::Fine;
    // A sprite name.
    std::string icon;
    // May hold "{value}" slots.
    std::string description;

    // Not stored in the asset; no upgrade is limited.
    int maxUses() const { return 0; }

    virtual std::string GetDescription() const { return description; }
    std::string GetRawDescription() const { return description; }
};

// A perk or a talent: an upgrade with the executor that applies it. Its asset:
//   {"id": "AllyDamage", "upgradeName": "Sharp Knives", "rarity": "Rare", "icon": "DamageIcon",
//    "description": "Damage {value}", "roundValues": true, "suffix": "",
//    "executor": {"type": "AllyDamagePerk", "_damage": {"_numericAction": 3, "_valueModifier": 1.2}}}
// `id` must be non-empty and path-safe (no separators, no ".."), and `executor` is required.
class SelectableUpgradeConfig : public UpgradeConfig {
    PLATFORM_OBJECT(SelectableUpgradeConfig, UpgradeConfig)

    ExecutorPtr executor;
    bool roundValues = false;
    std::string suffix;

    // The description with its "{value}" slots filled, left to right, by the executor's
    // modifiers in green and enlarged; slots beyond the values stay.
    std::string GetDescription() const override;
};

using SelectableUpgradeConfigPtr = std::shared_ptr<const SelectableUpgradeConfig>;

void from_json(const nlohmann::json& j, SelectableUpgradeConfig& config);

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Configs
