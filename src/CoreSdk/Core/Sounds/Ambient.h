#pragma once

#include <memory>

#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Tweening/Sequence.h"

namespace CoreSdk::Core::Sounds {

// The background music: cross-fades its source between the battle and the menu track.
class Ambient : public Platform::Component, public Modules::ICrossSceneModule {
    PLATFORM_OBJECT(Ambient, Platform::Component, Modules::ICrossSceneModule)

    static constexpr float kFadeDuration = 0.35f;

    // Configured.
    Platform::Ref<Platform::AudioSource> _source;
    std::shared_ptr<Platform::AudioClip> _fightMusic;
    std::shared_ptr<Platform::AudioClip> _menuMusic;

    // The same on the run's music; quietly nothing when none is registered.
    static void Battle();
    static void Menu();
    void ToBattle() { SetClip(_fightMusic); }
    void ToMenu() { SetClip(_menuMusic); }

    // Fades the source out, switches it to `clip` and fades it back in (0.35 s each way, game
    // time). A switch to the clip already playing does nothing.
    void SetClip(const std::shared_ptr<Platform::AudioClip>& clip);

    const std::shared_ptr<Platform::AudioClip>& currentClip() const { return _currentClip; }
    // The fade-in target of the latest switch.
    float volume() const { return _volume; }
    const Platform::Tweening::Sequence& tween() const { return _tween; }

protected:
    void Awake() override;

private:
    bool Interrupted() const { return _tween.valid() && !_tween.completed(); }

    std::shared_ptr<Platform::AudioClip> _currentClip;
    float _volume = 1.f;
    // The source's volume when the music was created: the target after an interrupted fade.
    float _createdVolume = 1.f;
    Platform::Tweening::Sequence _tween;
    bool _inited = false;  // never set: each completed switch takes the source's volume afresh
};

}  // namespace CoreSdk::Core::Sounds
