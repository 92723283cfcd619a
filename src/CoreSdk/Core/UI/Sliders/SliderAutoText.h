#pragma once

#include <string>

#include "CoreSdk/Core/UI/Sliders/MonoSlider.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/Label.h"

namespace Marvek::Core::UI::Sliders {

// Shows a slider's value as a whole percentage, rounded up: 0.503 shows "51%".
class SliderAutoText : public Platform::Component {
    PLATFORM_OBJECT(SliderAutoText, Platform::Component)

    Platform::Ref<MonoSlider> _slider;
    Platform::Ref<Platform::Label> _progress;

    // ceil(value × 100) computed in single precision, as the slider holds it: 0.07 gives "7%".
    static std::string Format(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(float value);

    Platform::Ref<MonoSlider> _listened;
};

}  // namespace Marvek::Core::UI::Sliders
