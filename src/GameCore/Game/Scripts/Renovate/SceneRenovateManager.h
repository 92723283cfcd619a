#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Renovate/RenovateManager.h"

namespace GameCore::Game::Scripts::Renovate {

// The scene-wide renovation level, kept outside the level folder so that level resets keep it.
class SceneRenovateManager : public RenovateManager, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(SceneRenovateManager, RenovateManager, CoreSdk::Core::Modules::ISceneModule)
};

}  // namespace GameCore::Game::Scripts::Renovate
