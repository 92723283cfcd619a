#include "CoreSdk/Core/UI/Sliders/MonoSlider.h"

#include <cmath>

namespace Marvek::Core::UI::Sliders {

void MonoSlider::SetValue(float p) {
    // A ratio of two zeros (an empty bar) must not reach the images or the listeners.
    if (!std::isfinite(p)) return;
    _value = p;
    OnSetValue(p);
    onChange.Dispatch(p);
}

}  // namespace Marvek::Core::UI::Sliders
