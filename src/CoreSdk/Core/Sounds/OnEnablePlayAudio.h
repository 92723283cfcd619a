#pragma once

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Sounds {

// Plays the audio source of its own object every time the object is switched on.
class OnEnablePlayAudio : public Platform::Component {
    PLATFORM_OBJECT(OnEnablePlayAudio, Platform::Component)

protected:
    void OnEnable() override {
        if (!_sourceCashed)
            _sourceCashed = Platform::Ref<Platform::AudioSource>(GetComponent<Platform::AudioSource>());
        if (_sourceCashed) _sourceCashed->Play();
    }

private:
    Platform::Ref<Platform::AudioSource> _sourceCashed;
};

}  // namespace CoreSdk::Core::Sounds
