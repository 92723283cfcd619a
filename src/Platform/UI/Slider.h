#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/ListenerList.h"

namespace Platform {

// A value between a minimum and a maximum (dragging a handle is not modelled: code sets it).
class Slider : public Component {
    PLATFORM_OBJECT(Slider, Component)

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    // Changing a bound clamps the value again (listeners hear of a change). Non-finite bounds are
    // ignored; a minimum above the maximum makes them swap roles for clamping.
    void minValue(float value);
    void maxValue(float value);
    bool wholeNumbers() const { return _wholeNumbers; }
    void wholeNumbers(bool value);

    float value() const { return _value; }
    // Clamped (and rounded with wholeNumbers); listeners are called when the value changes. A
    // non-finite value is ignored.
    void value(float v);
    void SetValueWithoutNotify(float v);
    // The value's place between the bounds, from 0 to 1 (0 when the bounds are equal).
    float normalizedValue() const;
    void normalizedValue(float t);

    bool interactable() const { return _interactable; }
    void interactable(bool value) { _interactable = value; }

    ListenerList<float>& onValueChanged() { return _onValueChanged; }

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);

    float _min = 0.f;
    float _max = 1.f;
    float _value = 0.f;
    bool _wholeNumbers = false;
    bool _interactable = true;
    ListenerList<float> _onValueChanged{ListenerErrors::Propagate};
};

}  // namespace Platform
