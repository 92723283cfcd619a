/*
 * Picks where a customer's id comes from: its config when set, otherwise the Character base.
 */
#include "GameCore/Game/Scripts/Orders/Customer.h"

#include "GameCore/Game/Scripts/Characters/Ally/AllyConfig.h"

namespace GameCore::Game::Scripts::Orders {

std::string Customer::id() const {
    return _config ? _config->id() : Character::id();
}

}  // namespace GameCore::Game::Scripts::Orders
