#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacter.h"
#include "GameCore/Game/Scripts/Combat/CharacterFabric.h"

namespace GameCore::Game::Scripts::Combat {

// The enemies' fabric: one pool per enemy kind, keyed by the kind's id (the id waves queue).
class EnemyFabric : public CharacterFabric<::Game::Characters::Core::Enemies::EnemyCharacter>,
                    public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(EnemyFabric, CharacterFabric<::Game::Characters::Core::Enemies::EnemyCharacter>,
                    CoreSdk::Core::Modules::ISceneModule)
};

}  // namespace GameCore::Game::Scripts::Combat
