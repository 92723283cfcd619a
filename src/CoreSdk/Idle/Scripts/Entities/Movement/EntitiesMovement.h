#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/BaseMover.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement {

// The characters' mover of a level (Modules::Get<EntitiesMovement>()).
class EntitiesMovement : public BaseMover, public Core::Modules::ISceneModule {
    PLATFORM_OBJECT(EntitiesMovement, BaseMover, Core::Modules::ISceneModule)
};

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement
