#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/BaseMover.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"

namespace Game::Characters::Core::Enemies {

// The enemies' own mover, so that perks can change the allies' speed alone.
class EnemiesMover : public CoreSdk::Idle::Scripts::Entities::Movement::BaseMover,
                     public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(EnemiesMover, CoreSdk::Idle::Scripts::Entities::Movement::BaseMover,
                    CoreSdk::Core::Modules::ISceneModule)
};

// An enemy's movement: walked by the enemies' mover.
class EnemyMovement : public CharacterMovement {
    PLATFORM_OBJECT(EnemyMovement, CharacterMovement)

    IEntitiesMover* movement() const override;
};

}  // namespace Game::Characters::Core::Enemies
