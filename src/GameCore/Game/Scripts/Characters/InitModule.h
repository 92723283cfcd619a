#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Characters/CharacterModule.h"

namespace Game::Characters::Core {

// Readies a pooled character before it is switched on: full health, alive.
class InitModule : public CharacterModule, public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(InitModule, CharacterModule, CoreSdk::Core::Modules::ILocalModule)

    InitModule() { frameCalls(Platform::FrameCalls::None); }

    void Init();
};

}  // namespace Game::Characters::Core
