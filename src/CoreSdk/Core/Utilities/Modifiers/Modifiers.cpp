#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Extentions/NumberExtensions.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/IntModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/NumericAction.h"
#include "Platform/Json/Fields.h"

using Marvek::Core::Extentions::NumberExtensions;

float NumericActionExtension::Calculate(NumericAction action, float start, float amount) {
    switch (action) {
        case NumericAction::Add:
            return start + amount;
        case NumericAction::Sub:
            return start - amount;
        case NumericAction::Multiply:
            return start * amount;
        case NumericAction::Divide:
            return start / amount;
        default:
            return start;
    }
}

int NumericActionExtension::Calculate(NumericAction action, int start, int amount) {
    // In 64 bits, so that no result overflows before it is saturated.
    const std::int64_t a = start;
    const std::int64_t b = amount;
    switch (action) {
        case NumericAction::Add:
            return NumberExtensions::ToIntSaturated(static_cast<double>(a + b));
        case NumericAction::Sub:
            return NumberExtensions::ToIntSaturated(static_cast<double>(a - b));
        case NumericAction::Multiply:
            return NumberExtensions::ToIntSaturated(static_cast<double>(a * b));
        case NumericAction::Divide:
            return b == 0 ? 0 : NumberExtensions::ToIntSaturated(static_cast<double>(a / b));
        default:
            return start;
    }
}

int IntModifier::ApplyModifier(int value) const {
    if (_multiply)
        return NumberExtensions::ToIntSaturated(static_cast<double>(_multiplier * static_cast<float>(value)));
    return NumericActionExtension::Calculate(_numericAction, value, _valueModifier);
}

FloatModifier IntModifier::ConvertToFloat() const {
    return FloatModifier(*this);
}

FloatModifier::FloatModifier(const IntModifier& other)
    : _numericAction(other.multiply() ? NumericAction::Multiply : other.action()),
      _valueModifier(other.multiply() ? other.multiplier() : static_cast<float>(other.value())) {}

float FloatModifier::ApplyModifier(float value) const {
    return NumericActionExtension::Calculate(_numericAction, value, _valueModifier);
}

bool operator==(const FloatModifier& a, const FloatModifier& b) {
    return a._numericAction == b._numericAction && std::fabs(a._valueModifier - b._valueModifier) < 0.01f;
}

void from_json(const nlohmann::json& j, FloatModifier& m) {
    // Value gives its fallback for a non-object; the asset itself must be one.
    if (!j.is_object()) Platform::Json::Fail(j, std::string("type must be object, but is ") + j.type_name());
    m._numericAction = static_cast<NumericAction>(
        Platform::Json::Value(j, "_numericAction", static_cast<int>(m._numericAction)));
    m._valueModifier = Platform::Json::Value(j, "_valueModifier", m._valueModifier);
}

void from_json(const nlohmann::json& j, IntModifier& m) {
    // Value gives its fallback for a non-object; the asset itself must be one.
    if (!j.is_object()) Platform::Json::Fail(j, std::string("type must be object, but is ") + j.type_name());
    m._numericAction = static_cast<NumericAction>(
        Platform::Json::Value(j, "_numericAction", static_cast<int>(m._numericAction)));
    m._valueModifier = Platform::Json::Value(j, "_valueModifier", m._valueModifier);
    m._multiply = Platform::Json::Value(j, "_multiply", m._multiply);
    m._multiplier = Platform::Json::Value(j, "_multiplier", m._multiplier);
}
