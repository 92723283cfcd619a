/*
 * Drives shader effects on UI elements in three layers. The sequence waits out each item's delay
 * and hands its effect and tweener to the player; the player points its replicas at that effect
 * and starts the tweener; the tweener then changes intensity and transition rate on the effect of
 * its own object. Each running animation is held in a member, which is killed before a replay and
 * on disabling, and is linked to the scene object.
 */
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectPlayer.h"
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectSequence.h"
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectTweener.h"
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectUser.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::AutoBattlers::ShaderEffects {

using Platform::Ref;
using Platform::Tweening::Tweens;

// ---- ShaderEffectTweener

Platform::UiEffect* ShaderEffectTweener::effect() {
    // The flag records that the search was made, not that it succeeded: an object without an
    // effect is not searched again, and the setters then do nothing.
    if (!_effectLookedUp) {
        _effectLookedUp = true;
        _effect = Ref<Platform::UiEffect>(sceneObject().GetComponent<Platform::UiEffect>());
    }
    return _effect.get();
}

void ShaderEffectTweener::ColorIntensitySetter(float value) {
    if (auto* e = effect()) e->colorIntensity(value);
}

void ShaderEffectTweener::TranslationRateSetter(float value) {
    if (auto* e = effect()) e->transitionRate(value);
}

Platform::Tweening::Tweener<float> ShaderEffectTweener::DoEffect(float from, float to,
                                                                 std::function<void(float)> setter) {
    return Tweens::Virtual<float>(from, to, _duration,
                                  [setter = std::move(setter)](const float& v) { setter(v); });
}

void ShaderEffectTweener::Play() {
    _changeTween.Kill();
    // The callbacks run long after this call returns, so they hold a checked reference instead of
    // a bare `this`.
    Ref<ShaderEffectTweener> self(this);
    auto colour = [self](float v) {
        if (auto* s = self.get()) s->ColorIntensitySetter(v);
    };
    auto rate = [self](float v) {
        if (auto* s = self.get()) s->TranslationRateSetter(v);
    };
    auto sequence = Tweens::Sequence();
    // The delay is a step of the sequence itself, so a looped animation waits again in each loop.
    sequence.AppendInterval(_delay);
    if (_colorFilter) {
        sequence.Append(DoEffect(_colorIntensityRange.x, _colorIntensityRange.y, colour));
        if (_pingPong) sequence.Append(DoEffect(_colorIntensityRange.y, _colorIntensityRange.x, colour));
    }
    if (_translationFilter) {
        // Join starts this beside the last colour step instead of after it. With a delay of 1, a
        // duration of 2, both filters and ping-pong, colour rises from 1 to 3 and falls from 3 to
        // 5, while the rate rises from 3 to 5 and falls from 5 to 7.
        sequence.Join(DoEffect(_translationyRange.x, _translationyRange.y, rate));
        if (_pingPong) sequence.Append(DoEffect(_translationyRange.y, _translationyRange.x, rate));
    }
    if (_looped) sequence.SetLoops(_loops, _loopType);
    sequence.SetLink(sceneObject());
    _changeTween = sequence;
}

bool ShaderEffectTweener::isPlaying() const {
    return _changeTween.active();
}

void ShaderEffectTweener::OnEnable() {
    if (_playOnEnable) Play();
}

void ShaderEffectTweener::OnDisable() {
    _changeTween.Kill();
}

// ---- ShaderEffectPlayer

void ShaderEffectPlayer::Awake() {
    if (Platform::Transform* parent = _effectUsersParent.get()) {
        for (auto* user : parent->sceneObject().GetComponentsInChildren<ShaderEffectUser>(true)) {
            Platform::SceneObject& element = user->sceneObject();
            auto* replica = element.GetComponent<Platform::UiEffectReplica>();
            // A replica already on the element is reused. The list is filled only here, so a user
            // added later is not driven.
            if (!replica) replica = &element.AddComponent<Platform::UiEffectReplica>();
            replica->enabled(false);
            _replicas.emplace_back(replica);
        }
    }
    Platform::UiEffect::WarmUpShaders();
}

void ShaderEffectPlayer::OnEnable() {
    UseEffect(_effect.get());
}

void ShaderEffectPlayer::UseEffect(Platform::UiEffect* effect) {
    for (const auto& r : _replicas) {
        if (auto* replica = r.get()) {
            // The target is set before the replica is switched on, so it does not come on with the
            // previous effect.
            replica->target(effect);
            replica->enabled(true);
        }
    }
}

void ShaderEffectPlayer::PlayerEffect(Platform::UiEffect* effect, ShaderEffectTweener* tweener) {
    UseEffect(effect);
    if (tweener) tweener->Play();
}

// ---- ShaderEffectSequence

void ShaderEffectSequence::Play() {
    _effectTween.Kill();
    Ref<ShaderEffectSequence> self(this);
    auto sequence = Tweens::Sequence();
    for (std::size_t i = 0; i < _sequence.size(); ++i) {
        // Delays add up from one item to the next, and a tweener's length does not count: delays
        // of 1 and 2 start the effects at 1 and 3.
        sequence.AppendInterval(_sequence[i].delay);
        sequence.AppendCallback([self, i] {
            ShaderEffectSequence* s = self.get();
            // The item is read by index when its time comes, so the list may have been replaced or
            // shortened since Play.
            if (!s || i >= s->_sequence.size()) return;
            if (auto* player = s->_player.get())
                player->PlayerEffect(s->_sequence[i].effect.get(), s->_sequence[i].tweener.get());
        });
    }
    // Linked, so that a destroyed sequence never calls its player again.
    sequence.SetLink(sceneObject());
    _effectTween = sequence;
}

bool ShaderEffectSequence::isPlaying() const {
    return _effectTween.active();
}

void ShaderEffectSequence::OnEnable() {
    if (_playOnEnable) Play();
}

void ShaderEffectSequence::OnDisable() {
    _effectTween.Kill();
}

}  // namespace CoreSdk::AutoBattlers::ShaderEffects
