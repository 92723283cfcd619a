#pragma once

#include <vector>

#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx::Effects {

// Plays and stops the effects placed under it. The effect lists are collected on first use
// (inactive objects included, the player itself left out) and never refreshed.
class EffectPlayer : public Platform::Component, public IEffect {
    PLATFORM_OBJECT(EffectPlayer, Platform::Component, IEffect)

    bool _includeChildrenAndSelf = true;
    std::vector<Platform::Ref<Platform::Transform>> _effectContainers;
    bool _playerOnEnable = false;
    bool _delay = false;
    float _delayDuration = 0.f;

    void Stop() override;
    void Play() override;

    const std::vector<Platform::Ref<IPlayEffect>>& playEffects();
    const std::vector<Platform::Ref<IStopEffect>>& stopEffects();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    template <class I>
    void Collect(std::vector<Platform::Ref<I>>& out);
    void PlayNow();

    Platform::Tweening::Tween _delayTween;
    std::vector<Platform::Ref<IPlayEffect>> _playerEffects;
    std::vector<Platform::Ref<IStopEffect>> _stopEffects;
    std::vector<Platform::Ref<IPlayEffect>> _playCopy;  // the lists a play and a stop walk, kept
    std::vector<Platform::Ref<IStopEffect>> _stopCopy;
    bool _playCollected = false;
    bool _stopCollected = false;
    // Players that reach each other through their containers would recurse without end.
    bool _playing = false;
    bool _stopping = false;
};

}  // namespace Marvek::Core::Fx::Effects
