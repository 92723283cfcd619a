/*
 * Routes each change of value, bound or rounding through Set, which stores the new value before
 * calling listeners and stays silent when nothing changed.
 */
#include "Platform/UI/Slider.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float Slider::Clamp(float v) const {
    // std::clamp requires low <= high, so the bounds are sorted first in case they are swapped.
    v = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    const float next = Clamp(v);
    if (next == _value) return;
    _value = next;
    if (notify) _onValueChanged.Invoke(_value);
}

void Slider::value(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::minValue(float value) {
    if (!std::isfinite(value)) return;
    _min = value;
    Set(_value, true);
}

void Slider::maxValue(float value) {
    if (!std::isfinite(value)) return;
    _max = value;
    Set(_value, true);
}

void Slider::wholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    if (_max == _min) return 0.f;
    return std::clamp((_value - _min) / (_max - _min), 0.f, 1.f);
}

void Slider::normalizedValue(float t) {
    if (!std::isfinite(t)) return;
    // With bounds 10 and 20, t = 0.25 asks for 12.5, which wholeNumbers rounds to 13.
    value(_min + (_max - _min) * std::clamp(t, 0.f, 1.f));
}

}  // namespace Platform
