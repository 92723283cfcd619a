#include "CoreSdk/Core/Sounds/Ambient.h"

#include "CoreSdk/Core/Modules/Modules.h"
#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::Core::Sounds {

namespace Tw = Platform::Tweening;

void Ambient::Battle() {
    if (Ambient* ambient = Modules::Modules::Get<Ambient>()) ambient->ToBattle();
}

void Ambient::Menu() {
    if (Ambient* ambient = Modules::Modules::Get<Ambient>()) ambient->ToMenu();
}

void Ambient::Awake() {
    if (!_source) return;
    _volume = _source->volume();
    _createdVolume = _volume;
    _currentClip = _source->clip();
}

void Ambient::SetClip(const std::shared_ptr<Platform::AudioClip>& clip) {
    if (!_source) return;
    // A fade killed half-way (a despawn kills every tween) leaves the source quiet: the next
    // switch must not take that as its target, or the music stays quiet for the rest of the run.
    const bool interrupted = Interrupted();
    if (clip == _currentClip && !interrupted) return;
    if (!_inited) _volume = interrupted ? _createdVolume : _source->volume();
    _tween.Kill();

    Platform::Ref<Platform::AudioSource> source = _source;
    auto getVolume = [source] { return source ? source->volume() : 0.f; };
    auto setVolume = [source](const float& v) {
        if (source) source->volume(v);
    };
    _tween = Tw::Tweens::Sequence();
    _tween.SetLink(sceneObject());
    // Asked again for the track it was fading to: it only needs its volume back.
    if (clip == _currentClip && _source->clip() == clip && _source->isPlaying()) {
        _tween.Append(Tw::Tweens::To<float>(getVolume, setVolume, _volume, kFadeDuration));
        return;
    }
    _currentClip = clip;
    _tween.Append(Tw::Tweens::To<float>(getVolume, setVolume, 0.f, kFadeDuration));
    _tween.AppendCallback([source, clip] {
        if (!source) return;
        source->Stop();
        source->clip(clip);
        source->Play();
    });
    _tween.Append(Tw::Tweens::To<float>(getVolume, setVolume, _volume, kFadeDuration));
}

}  // namespace CoreSdk::Core::Sounds
