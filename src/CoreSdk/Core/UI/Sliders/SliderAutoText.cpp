/*
 * Keeps a label in step with a slider while enabled, drawing the present value once and then
 * redrawing on each onChange.
 */
#include "CoreSdk/Core/UI/Sliders/SliderAutoText.h"

#include <cmath>

#include "CoreSdk/Core/Extentions/NumberExtensions.h"

namespace Marvek::Core::UI::Sliders {

std::string SliderAutoText::Format(float value) {
    // Out of the int range (a slider set far outside [0, 1]) the number saturates.
    const float percent = std::ceil(value * 100.f);
    return std::to_string(Extentions::NumberExtensions::ToIntSaturated(percent)) + "%";
}

void SliderAutoText::Show(float value) {
    if (Platform::Label* label = _progress.get()) label->text(Format(value));
}

void SliderAutoText::OnEnable() {
    MonoSlider* slider = _slider.get();
    if (!slider) return;
    Show(slider->value());
    slider->onChange.On(this, &SliderAutoText::Show);
    // OnDisable unsubscribes from this slider, even if _slider has been pointed at another one
    // since.
    _listened = slider;
}

void SliderAutoText::OnDisable() {
    if (MonoSlider* slider = _listened.get()) slider->onChange.Off(this, &SliderAutoText::Show);
    _listened = nullptr;
}

}  // namespace Marvek::Core::UI::Sliders
