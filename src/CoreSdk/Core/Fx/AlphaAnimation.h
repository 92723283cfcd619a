/*
 * Plugs a canvas group fade into TweenAnimation: animated() supplies the group, Animate returns
 * the tween for a given one, and OnRestore puts the start alpha back.
 */
#pragma once

#include "CoreSdk/Core/Fx/TweenAnimation.h"
#include "Platform/UI/CanvasGroup.h"

namespace Marvek::Core::Fx {

// Fades a canvas group from _startValue to _endValue after _delay.
class AlphaAnimation : public TweenAnimation<Platform::CanvasGroup> {
    PLATFORM_OBJECT(AlphaAnimation, TweenAnimation<Platform::CanvasGroup>)

    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    float _startValue = 0.f;
    float _endValue = 1.f;
    float _duration = 0.5f;
    float _delay = 0.f;

    using TweenAnimation::Animate;
    // An override alone would hide the base's other Animate overloads, hence the using-declaration
    // above.
    Platform::Tweening::Tween Animate(Platform::CanvasGroup& group) override;
    void OnRestore() override {
        // An unset or destroyed group is skipped.
        if (Platform::CanvasGroup* group = _canvasGroup.get()) group->alpha(_startValue);
    }

protected:
    Platform::CanvasGroup* animated() override { return _canvasGroup.get(); }
};

}  // namespace Marvek::Core::Fx
