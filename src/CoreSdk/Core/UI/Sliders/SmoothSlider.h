#pragma once

#include "CoreSdk/Core/UI/Sliders/MonoSlider.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::UI::Sliders {

// Draws each new value through a tween of _smoothTime seconds (game time). A value given while
// the tween runs starts its tween from the previous target, not from what is drawn.
class SmoothSlider : public MonoSlider {
    PLATFORM_OBJECT(SmoothSlider, MonoSlider)

    float _smoothTime = 0.f;

    float currentValue() const { return _currentValue; }

protected:
    void OnEnable() override;
    void OnSetValue(float p) override;
    virtual void ApplyProgress(float progress) = 0;

private:
    Platform::Tweening::Tween _sliderTween;
    float _currentValue = 0.f;
    float _tweenedValue = 0.f;  // the running tween's value
};

}  // namespace Marvek::Core::UI::Sliders
