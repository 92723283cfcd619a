/*
 * Pairs an item's shared, constant config with modifiable copies of its damage and use count, so
 * changes made during play never touch the asset.
 */
#pragma once

#include <memory>

#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/TypeInfo.h"

namespace GameCore::Game::Scripts::Items {

// The level's modifiable numbers of one item as a weapon.
class ItemModel : public Platform::Object {
    PLATFORM_OBJECT(ItemModel, Platform::Object)

    explicit ItemModel(std::shared_ptr<const ItemConfig> itemConfig)
        : config(std::move(itemConfig)),
          damage(static_cast<float>(config->damage)),
          useCount(config->useAmount) {}

    // Must stay declared before the two values: members are built in declaration order, and both
    // read through it. It must not be null.
    const std::shared_ptr<const ItemConfig> config;
    ModifiedValue<float> damage;
    ModifiedValue<int> useCount;
};

}  // namespace GameCore::Game::Scripts::Items
