#pragma once

#include <memory>
#include <string>

#include "GameCore/Game/Scripts/Characters/CharacterConfig.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Orders/Customer.h"

namespace Game::Characters::Core::Ally {

// The config of a customer template: the item it stands for, whose id is its own.
class AllyConfig : public CharacterConfig<GameCore::Game::Scripts::Orders::Customer> {
    PLATFORM_OBJECT(AllyConfig, CharacterConfig<GameCore::Game::Scripts::Orders::Customer>)

    std::shared_ptr<const GameCore::Game::Scripts::Items::ItemConfig> item;

    // The item's id; empty without an item.
    const std::string& id() const override { return item ? item->id : _noId; }

private:
    std::string _noId;
};

}  // namespace Game::Characters::Core::Ally
