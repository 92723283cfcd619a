#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Core/WeakCall.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Fx::Effects {

using Platform::Tweening::Tweens;

namespace {
// Clears a flag on leaving the scope, also when an effect throws.
struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
};
}  // namespace

template <class I>
void EffectPlayer::Collect(std::vector<Platform::Ref<I>>& out) {
    out.clear();
    // The player itself is left out as it is met, so that the list never holds more than it keeps.
    const I* self = this;
    auto add = [&out, self](Platform::SceneObject& root) {
        root.ForEachComponentInChildren<I>(
            [&out, self](I& effect) {
                if (&effect != self) out.emplace_back(&effect);
            },
            true);
    };
    if (_includeChildrenAndSelf) add(sceneObject());
    for (const auto& container : _effectContainers) {
        if (Platform::Transform* t = container.get()) add(t->sceneObject());
    }
}

const std::vector<Platform::Ref<IPlayEffect>>& EffectPlayer::playEffects() {
    if (!_playCollected) {
        _playCollected = true;
        Collect(_playerEffects);
    }
    return _playerEffects;
}

const std::vector<Platform::Ref<IStopEffect>>& EffectPlayer::stopEffects() {
    if (!_stopCollected) {
        _stopCollected = true;
        Collect(_stopEffects);
    }
    return _stopEffects;
}

void EffectPlayer::Play() {
    // A new call replaces a pending one: with a delay of 2 s, calls at 0 s and 1 s give one run,
    // at 3 s.
    _delayTween.Kill();
    if (!_delay) {
        PlayNow();
        return;
    }
    _delayTween = Tweens::DelayedCall(_delayDuration, Platform::WeakCall(*this, &EffectPlayer::PlayNow))
                      .SetLink(sceneObject());
}

void EffectPlayer::PlayNow() {
    if (_playing) return;
    Guard guard(_playing);
    // A copy: an effect may destroy others (or this player) while it plays. The copy's list is
    // kept between plays, so that it costs no allocation.
    Platform::Ref<EffectPlayer> self(this);
    std::vector<Platform::Ref<IPlayEffect>> effects = std::move(_playCopy);
    effects.assign(playEffects().begin(), playEffects().end());
    for (const auto& e : effects) {
        if (IPlayEffect* effect = e.get()) effect->Play();
    }
    effects.clear();
    if (self) _playCopy = std::move(effects);
}

void EffectPlayer::Stop() {
    _delayTween.Kill();
    if (_stopping) return;
    Guard guard(_stopping);
    Platform::Ref<EffectPlayer> self(this);
    std::vector<Platform::Ref<IStopEffect>> effects = std::move(_stopCopy);
    effects.assign(stopEffects().begin(), stopEffects().end());
    for (const auto& e : effects) {
        if (IStopEffect* effect = e.get()) effect->Stop();
    }
    effects.clear();
    if (self) _stopCopy = std::move(effects);
}

void EffectPlayer::Awake() {
    // The lists are still made on first use, but with the room they will need as things stand at
    // the first activation (a pool's warm-up), so that a pooled character's first effect costs its
    // frame no allocation.
    std::vector<Platform::Ref<IPlayEffect>> plays;
    Collect(plays);
    _playerEffects.reserve(plays.size());
    _playCopy.reserve(plays.size());
    std::vector<Platform::Ref<IStopEffect>> stops;
    Collect(stops);
    _stopEffects.reserve(stops.size());
    _stopCopy.reserve(stops.size());
}

void EffectPlayer::OnEnable() {
    if (_playerOnEnable) Play();
}

}  // namespace Marvek::Core::Fx::Effects
