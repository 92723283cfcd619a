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
    // The tweened value is a member, and both closures fit the tween's inline room: a value set
    // (a bar filling at every hit or sale) allocates nothing.
    _tweenedValue = _currentValue;
    _sliderTween = Tweens::To<float>(
                       [self] {
                           const SmoothSlider* s = self.get();
                           return s ? s->_tweenedValue : 0.f;
                       },
                       [self, p](const float& step) {
                           SmoothSlider* s = self.get();
                           if (!s) return;
                           s->_tweenedValue = step;
                           s->_currentValue = p;  // the target, not the step
                           s->ApplyProgress(step);
                       },
                       p, _smoothTime)
                       .SetLink(sceneObject());
}

}  // namespace Marvek::Core::UI::Sliders
