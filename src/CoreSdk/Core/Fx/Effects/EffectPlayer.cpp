/*
 * Passes a play or stop call on to the effects gathered from its own hierarchy and from extra
 * containers. Play runs PlayNow at once or schedules it through a tween, and Stop cancels that
 * tween before it passes the call on. Collect fills each list on first use, and one flag per
 * direction turns away a call that comes back to a player still busy with it.
 */
#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"

#include <algorithm>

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
    auto add = [&out](Platform::SceneObject& root) {
        for (I* effect : root.GetComponentsInChildren<I>(true)) out.emplace_back(effect);
    };
    if (_includeChildrenAndSelf) add(sceneObject());
    for (const auto& container : _effectContainers) {
        if (Platform::Transform* t = container.get()) add(t->sceneObject());
    }
    // The player is an IEffect too, so a search over its own object also finds the player;
    // matching by id takes it out.
    const Platform::ObjectId self = instanceId();
    std::erase_if(out, [self](const Platform::Ref<I>& e) { return e.id() == self; });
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
    // A copy: an effect may destroy others (or this player) while it plays.
    const auto effects = playEffects();
    for (const auto& e : effects) {
        if (IPlayEffect* effect = e.get()) effect->Play();
    }
}

void EffectPlayer::Stop() {
    // Comes before the guard, so even a nested Stop cancels a delayed play.
    _delayTween.Kill();
    if (_stopping) return;
    Guard guard(_stopping);
    const auto effects = stopEffects();
    for (const auto& e : effects) {
        if (IStopEffect* effect = e.get()) effect->Stop();
    }
}

void EffectPlayer::OnEnable() {
    if (_playerOnEnable) Play();
}

}  // namespace Marvek::Core::Fx::Effects
