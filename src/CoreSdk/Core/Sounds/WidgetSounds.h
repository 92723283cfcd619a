#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Pool/SoundPool.h"

namespace CoreSdk::Core::Sounds {

// The sound kinds the framework's widgets bind to. Each is one kind of sound placed in a level, a
// scene module under its own class, so a widget's `Bind` member of that class finds it by type and
// a level holds at most one of each. The game places them and names them among its own sounds.

// The press of a button (ButtonClickZoom).
class PopSound : public Pool::SoundPool, public Modules::ISceneModule {
    PLATFORM_OBJECT(PopSound, Pool::SoundPool, Modules::ISceneModule)
};

}  // namespace CoreSdk::Core::Sounds
