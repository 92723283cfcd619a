/*
 * Turns each set value into a tween that feeds ApplyProgress, with _currentValue as the start of
 * the next tween.
 */
#include "CoreSdk/Core/UI/Sliders/SmoothSlider.h"

#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::UI::Sliders {

using Platform::Tweening::Tweens;

void SmoothSlider::OnEnable() {
    _currentValue = value();
}

void SmoothSlider::OnSetValue(float p) {
    _sliderTween.Kill();
    Platform::Ref<SmoothSlider> self(this);
    _sliderTween = Tweens::Virtual<float>(_currentValue, p, _smoothTime, [self, p](float step) {
                       SmoothSlider* s = self.get();
                       if (!s) return;
                       // With 0.2 to 0.8 half drawn, a new 0.4 starts its tween at 0.8, not at
                       // 0.5.
                       s->_currentValue = p;  // the target, not the step
                       s->ApplyProgress(step);
                   }).SetLink(sceneObject());
}

}  // namespace Marvek::Core::UI::Sliders
