#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/TypeInfo.h"

namespace Marvek::Core::UI::Sliders {

// A value in [0, 1] with a signal for every change.
struct ISlider {
    PLATFORM_INTERFACE(ISlider)

    virtual float value() const = 0;
    Signals::TheSignal<float> onChange;
};

}  // namespace Marvek::Core::UI::Sliders
