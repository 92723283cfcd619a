#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Pool/SoundPool.h"
#include "CoreSdk/Core/Sounds/WidgetSounds.h"

namespace Game::Fx {

// One kind of sound placed in the level each; scene modules under their own class, so a level
// holds at most one of each.
class BonusSound : public CoreSdk::Core::Pool::SoundPool, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(BonusSound, CoreSdk::Core::Pool::SoundPool, CoreSdk::Core::Modules::ISceneModule)
};

class CoinSound : public CoreSdk::Core::Pool::SoundPool, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(CoinSound, CoreSdk::Core::Pool::SoundPool, CoreSdk::Core::Modules::ISceneModule)
};

class CompleteSound : public CoreSdk::Core::Pool::SoundPool, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(CompleteSound, CoreSdk::Core::Pool::SoundPool, CoreSdk::Core::Modules::ISceneModule)
};

class DamageSound : public CoreSdk::Core::Pool::SoundPool, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(DamageSound, CoreSdk::Core::Pool::SoundPool, CoreSdk::Core::Modules::ISceneModule)
};

// The framework's widgets bind the pop sound, so the framework declares it; the game places it
// like its other sounds.
using PopSound = CoreSdk::Core::Sounds::PopSound;

class PuffSound : public CoreSdk::Core::Pool::SoundPool, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(PuffSound, CoreSdk::Core::Pool::SoundPool, CoreSdk::Core::Modules::ISceneModule)
    // Plays the level's puff sound; nothing when no level holds one.
    static void PlayStatic();
};

class ThrowSound : public CoreSdk::Core::Pool::SoundPool, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(ThrowSound, CoreSdk::Core::Pool::SoundPool, CoreSdk::Core::Modules::ISceneModule)
    // Plays the level's throw sound; nothing when no level holds one.
    static void PlayStatic();
};

}  // namespace Game::Fx
