/*
 * Holds effect settings, animates their transition rate and mirrors them onto other elements. The
 * tweener adds up frame time while playing, and Apply turns that time into a rate which it writes
 * to the effect; the replica reads its target's settings on request.
 */
#include "Platform/UI/UiEffect.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/UiEffectReplica.h"
#include "Platform/UI/UiEffectTweener.h"

namespace Platform {

// ---- UiEffect ----

void UiEffect::colorIntensity(float value) {
    if (std::isfinite(value)) _settings.colorIntensity = value;
}

void UiEffect::transitionRate(float value) {
    if (std::isfinite(value)) _settings.transitionRate = value;
}

void UiEffect::settings(const UiEffectSettings& value) {
    // Going through the setters means a non-finite field keeps its old value while the others are
    // still taken over.
    colorIntensity(value.colorIntensity);
    transitionRate(value.transitionRate);
    _settings.shadowColor = value.shadowColor;
}

int& UiEffect::WarmUps() {
    static int count = 0;
    return count;
}

void UiEffect::WarmUpShaders() {
    ++WarmUps();
}
int UiEffect::warmUpCount() {
    return WarmUps();
}

// ---- UiEffectTweener ----

UiEffect* UiEffectTweener::effect() {
    // A found effect is kept for later calls; while there is none, each call looks again.
    if (!_effect) _effect.Reset(GetComponent<UiEffect>());
    return _effect.get();
}

void UiEffectTweener::duration(float seconds) {
    if (std::isfinite(seconds)) _duration = std::max(0.f, seconds);
}

void UiEffectTweener::delay(float seconds) {
    if (std::isfinite(seconds)) _delay = std::max(0.f, seconds);
}

void UiEffectTweener::ResetTime() {
    _time = 0.f;
    Apply();
}

void UiEffectTweener::OnEnable() {
    if (_playOnEnable) {
        ResetTime();
        Play();
    }
}

void UiEffectTweener::OnDisable() {
    Stop();
}

void UiEffectTweener::Update() {
    if (!_playing) return;
    _time += _ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    Apply();
    // Tested after Apply, so the final rate of 1 is written before playing ends. With delay 1 and
    // duration 2 that happens once the time reaches 3.
    if (_wrapMode == UiEffectWrapMode::Once && _time - _delay >= _duration) _playing = false;
}

void UiEffectTweener::Apply() {
    UiEffect* e = effect();
    const float t = _time - _delay;
    float rate = 0.f;
    if (t > 0.f) {
        // Without a duration the rate jumps to 1 once the delay has passed, which also avoids
        // dividing by zero.
        if (_duration <= 0.f) {
            rate = 1.f;
        } else {
            const float cycles = t / _duration;
            switch (_wrapMode) {
                case UiEffectWrapMode::Once:
                    rate = std::min(cycles, 1.f);
                    break;
                case UiEffectWrapMode::Loop:
                    // Keeps the fraction of the present cycle: 2.25 cycles give 0.25.
                    rate = cycles - std::floor(cycles);
                    break;
                case UiEffectWrapMode::PingPong: {
                    // A round trip takes two cycles, the second running backwards: 1.5 cycles give
                    // 0.5, and so do 2.5.
                    const float m = std::fmod(cycles, 2.f);
                    rate = m <= 1.f ? m : 2.f - m;
                    break;
                }
            }
        }
    }
    if (e) e->transitionRate(rate);
}

// ---- UiEffectReplica ----

std::optional<UiEffectSettings> UiEffectReplica::appliedSettings() const {
    const UiEffect* t = _target.get();
    if (!t || !enabled()) return std::nullopt;
    return t->settings();
}

}  // namespace Platform
