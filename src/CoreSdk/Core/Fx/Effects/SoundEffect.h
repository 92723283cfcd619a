#pragma once

#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx::Effects {

// Plays the audio source of its own object, at once or after a delay.
class SoundEffect : public Platform::Component, public IEffect {
    PLATFORM_OBJECT(SoundEffect, Platform::Component, IEffect)

    bool _delayed = false;
    float _delay = 0.f;

    void Play() override;
    void Stop() override;

    // The audio source of its own object, looked up once.
    Platform::AudioSource* source();
    // Seconds of the source's clip; 0 without a source or a clip.
    float clipLength();

private:
    Platform::Ref<Platform::AudioSource> _source;
    bool _sourceLooked = false;
    Platform::Tweening::Tween _delayTween;
};

}  // namespace Marvek::Core::Fx::Effects
