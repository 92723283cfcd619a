#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/UiEffect.h"

namespace Platform {

enum class UiEffectWrapMode { Once, Loop, PingPong };

// Plays an effect's transition: after `delay` seconds its transition rate runs from 0 to 1 over
// `duration` (once, looping, or back and forth), on game time unless ignoreTimeScale.
class UiEffectTweener : public Component {
    PLATFORM_OBJECT(UiEffectTweener, Component)

    UiEffectTweener() { frameCalls(FrameCalls::Update); }

    // The effect animated: the one set, else the UiEffect of its own object (looked up on use).
    UiEffect* effect();
    void effect(UiEffect* value) { _effect.Reset(value); }

    float duration() const { return _duration; }
    void duration(float seconds);
    float delay() const { return _delay; }
    void delay(float seconds);
    UiEffectWrapMode wrapMode() const { return _wrapMode; }
    void wrapMode(UiEffectWrapMode value) { _wrapMode = value; }
    bool playOnEnable() const { return _playOnEnable; }
    void playOnEnable(bool value) { _playOnEnable = value; }
    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void ignoreTimeScale(bool value) { _ignoreTimeScale = value; }

    // Runs on from the present time.
    void Play() { _playing = true; }
    // Holds at the present time.
    void Stop() { _playing = false; }
    // Back to the start (the transition rate goes back to 0); playing or not stays as it was.
    void ResetTime();
    bool isPlaying() const { return _playing; }
    // Seconds played since the last reset, the delay included.
    float time() const { return _time; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply();

    Ref<UiEffect> _effect;
    float _duration = 1.f;
    float _delay = 0.f;
    UiEffectWrapMode _wrapMode = UiEffectWrapMode::Once;
    bool _playOnEnable = false;
    bool _ignoreTimeScale = false;
    bool _playing = false;
    float _time = 0.f;
};

}  // namespace Platform
