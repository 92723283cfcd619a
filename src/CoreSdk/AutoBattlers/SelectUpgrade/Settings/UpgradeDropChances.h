#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/Rarity.h"
#include "Platform/Assets/DataAsset.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Settings {

struct DropChance {
    Rarity rarity = Rarity::Fine;
    // A fraction from 0 to 1.
    float chance = 0.f;
};

// The chances of each rarity in a roll. Its asset:
//   {"_chances": [{"rarity": "Epic", "chance": 0.1}, {"rarity": "Rare", "chance": 0.3}, ...]}
// Every rarity must have an entry and every chance lie in [0, 1]; a load checks both.
class UpgradeDropChances : public Platform::DataAsset {
    PLATFORM_OBJECT(UpgradeDropChances, Platform::DataAsset)

    std::vector<DropChance> _chances;

    // Rarest first: Epic, Rare, Fine.
    std::vector<Rarity> rarityCheckOrder() const { return {Rarity::Epic, Rarity::Rare, Rarity::Fine}; }
    // The chance of the first entry of that rarity; 0 when there is none.
    float GetChange(Rarity rarity) const;
    // The threshold a roll in [0, 100) is compared with (inclusive). The product is taken in
    // float: 0.7f * 100 is exactly 70, while the same product in double falls just below it.
    float Threshold(Rarity rarity) const { return GetChange(rarity) * 100.f; }
    // Whether a roll of `value` (0..99) reaches the rarity's threshold.
    bool Passes(Rarity rarity, float value) const { return value <= Threshold(rarity); }
};

void from_json(const nlohmann::json& j, UpgradeDropChances& chances);

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Settings
