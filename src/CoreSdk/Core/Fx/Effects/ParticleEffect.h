#pragma once

#include <optional>

#include "CoreSdk/Core/Api/TransformSnapshot.h"
#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "Platform/Core/Component.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx::Effects {

// Plays the particle system of its own object in place or, with `_playByPlayer`, detached
// through the scene's particle player.
class ParticleEffect : public Platform::Component, public IEffect {
    PLATFORM_OBJECT(ParticleEffect, Platform::Component, IEffect)

    bool _delayed = false;
    bool _playByPlayer = false;
    float _delay = 0.f;

    void Play() override;
    void Stop() override;

    // The particle system of its own object, looked up once.
    Platform::ParticleSystem* particle();
    // Seconds of the system's main duration; 0 without a system.
    virtual float duration();

protected:
    void PlayNow();

private:
    Platform::Ref<Platform::ParticleSystem> _particle;
    bool _particleLooked = false;
    // Taken from the system's transform on its first detached play.
    std::optional<CoreSdk::Core::Api::TransformSnapshot> _snapshot;
    Platform::Tweening::Tween _delayTween;
};

}  // namespace Marvek::Core::Fx::Effects
