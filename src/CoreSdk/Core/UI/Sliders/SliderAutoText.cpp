#include "CoreSdk/Core/UI/Sliders/SliderAutoText.h"

#include <cmath>
#include <limits>

namespace Marvek::Core::UI::Sliders {

std::string SliderAutoText::Format(float value) {
    const float percent = std::ceil(value * 100.f);
    // Out of the int range (a slider set far outside [0, 1]) the text saturates.
    constexpr float kMax = 2147483520.f;  // the largest float below 2^31
    int shown = 0;
    if (percent >= kMax) {
        shown = std::numeric_limits<int>::max();
    } else if (percent <= -kMax) {
        shown = std::numeric_limits<int>::min();
    } else if (std::isfinite(percent)) {
        shown = static_cast<int>(percent);
    }
    return std::to_string(shown) + "%";
}

void SliderAutoText::Show(float value) {
    if (Platform::Label* label = _progress.get()) label->text(Format(value));
}

void SliderAutoText::OnEnable() {
    MonoSlider* slider = _slider.get();
    if (!slider) return;
    Show(slider->value());
    slider->onChange.On(this, &SliderAutoText::Show);
    _listened = slider;
}

void SliderAutoText::OnDisable() {
    if (MonoSlider* slider = _listened.get()) slider->onChange.Off(this, &SliderAutoText::Show);
    _listened = nullptr;
}

}  // namespace Marvek::Core::UI::Sliders
