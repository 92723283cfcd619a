#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Combat/CharacterFabric.h"
#include "GameCore/Game/Scripts/Orders/Customer.h"

namespace GameCore::Game::Scripts::Combat {

// The customers' fabric: one pool per customer kind, keyed by the kind's item id.
class WarriorsFabric : public CharacterFabric<Orders::Customer>, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(WarriorsFabric, CharacterFabric<Orders::Customer>, CoreSdk::Core::Modules::ISceneModule)
};

}  // namespace GameCore::Game::Scripts::Combat
