#pragma once

#include "CoreSdk/Core/UI/Sliders/ISlider.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::UI::Sliders {

// A slider component: the value last set (the configured start value before the first set)
// and `onChange`. Subclasses draw the value.
class MonoSlider : public Platform::Component, public ISlider {
    PLATFORM_OBJECT(MonoSlider, Platform::Component, ISlider)

    float _value = 0.f;  // configured start value; not drawn until the first set

    float value() const override { return _value; }
    virtual void value(float p) { SetValue(p); }
    // Stores p, draws it, then dispatches onChange(p). A value that is not a finite number
    // is ignored.
    void SetValue(float p);

protected:
    virtual void OnSetValue(float p) = 0;
};

}  // namespace Marvek::Core::UI::Sliders
