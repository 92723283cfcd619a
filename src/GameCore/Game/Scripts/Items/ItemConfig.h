#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Assets/DataAsset.h"
#include "Platform/Assets/TemplateRef.h"

namespace GameCore::Game::Scripts::Items {

// One item: a product the shop makes and sells, and the weapon a served customer fights with.
// assets/Items/<name>.json:
//   {"id": "Burger", "name": "Burger", "useAmount": 1, "attackRange": 2.5, "damage": 5, "icon": "BurgerIcon",
//    "view": "BurgerView"}
// `id` and `view` are required; `useAmount` is at least 1.
class ItemConfig : public Platform::DataAsset {
    PLATFORM_OBJECT(ItemConfig, Platform::DataAsset)

    std::string id;
    // Shown to the player; the id when the asset names none.
    std::string name;
    int useAmount = 1;
    float attackRange = 0.f;
    int damage = 0;
    // A sprite name.
    std::string icon;
    // The ItemView template shown when the item is carried.
    Platform::TemplateRef view;
};

void from_json(const nlohmann::json& j, ItemConfig& config);

}  // namespace GameCore::Game::Scripts::Items
