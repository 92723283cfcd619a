#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "Platform/Assets/DataAsset.h"

namespace GameCore::Game::Scripts::Items {

// assets/Items/<name>.json: {"items": ["Items/Burger", ...]}, each an ItemConfig asset path.
// Ids must be unique.
class ItemsCollection : public Platform::DataAsset {
    PLATFORM_OBJECT(ItemsCollection, Platform::DataAsset)

    using ConfigPtr = std::shared_ptr<const ItemConfig>;
    std::vector<ConfigPtr> items;

    // Null when no item has the id.
    ConfigPtr Find(std::string_view id) const;
};

void from_json(const nlohmann::json& j, ItemsCollection& collection);

}  // namespace GameCore::Game::Scripts::Items
