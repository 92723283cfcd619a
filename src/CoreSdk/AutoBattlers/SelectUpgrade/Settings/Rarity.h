#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace CoreSdk::AutoBattlers::SelectUpgrade::Settings {

enum class Rarity : int { Fine = 0, Rare = 1, Epic = 2 };

std::string_view RarityName(Rarity rarity);

// Assets write a rarity by name ("Fine", "Rare", "Epic") or by number (0, 1, 2); anything else
// is an error naming the field.
void from_json(const nlohmann::json& j, Rarity& rarity);

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Settings
