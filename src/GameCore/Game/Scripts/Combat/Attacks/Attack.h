#pragma once

#include <memory>

#include "GameCore/Game/Scripts/Characters/CharacterModule.h"

namespace GameCore::Game::Scripts::Combat {
class Damage;
}

namespace GameCore::Game::Scripts::Combat::Attacks {

// A way of striking: creates the hit, applies it and completes it later (never inside the call).
class Attack : public ::Game::Characters::Core::CharacterModule {
    PLATFORM_OBJECT(Attack, ::Game::Characters::Core::CharacterModule)

    virtual std::shared_ptr<Combat::Damage> ApplyAttack(float amount,
                                                        ::Game::Characters::Core::Character& target) = 0;
};

}  // namespace GameCore::Game::Scripts::Combat::Attacks
