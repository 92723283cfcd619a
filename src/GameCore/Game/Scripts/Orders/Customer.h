#pragma once

#include <memory>
#include <string>

#include "GameCore/Game/Scripts/Characters/Character.h"

namespace Game::Characters::Core::Ally {
class AllyConfig;
}

namespace GameCore::Game::Scripts::Orders {

// A shop customer; its id is its config's, which is the id of the item it stands for.
class Customer : public ::Game::Characters::Core::Character {
    PLATFORM_OBJECT(Customer, ::Game::Characters::Core::Character)

    // Configured.
    std::shared_ptr<const ::Game::Characters::Core::Ally::AllyConfig> _config;

    const ::Game::Characters::Core::Ally::AllyConfig* config() const { return _config.get(); }
    // The config's id; the object's name without a config.
    std::string id() const override;
};

}  // namespace GameCore::Game::Scripts::Orders
