#pragma once

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Component.h"

namespace Game::Level {

// Holds the celebration effect of a level's first completion; the level-end popup plays it.
class FirstLaunchPlayer : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(FirstLaunchPlayer, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _effectPlayer;

    // Nothing without an effect player.
    void Play() {
        if (auto* player = _effectPlayer.get()) player->Play();
    }
};

}  // namespace Game::Level
