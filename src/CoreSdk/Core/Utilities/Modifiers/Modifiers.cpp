/*
 * Applies arithmetic modifiers to int and float values and reads both modifier types from JSON.
 * ApplyModifier hands the work to the Calculate overload of its type, except that an IntModifier
 * with _multiply set scales by its float _multiplier and ignores its action and value. Converting
 * to FloatModifier folds that flag into a plain Multiply action.
 */
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Extentions/NumberExtensions.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/IntModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/NumericAction.h"
#include "Platform/Json/Fields.h"
#include "Platform/Json/ObjectFields.h"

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
            // A product can reach 2^62, but a double rounds integers only beyond 2^53, far outside
            // the int range, so the rounding cannot alter an in-range result.
            return NumberExtensions::ToIntSaturated(static_cast<double>(a * b));
        case NumericAction::Divide:
            // Zero is tested first because integer division by 0 is undefined. The lowest int
            // divided by -1 is 2147483648, which fits 64 bits and then saturates.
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

// A Divide action stops truncating once converted: dividing by 2 takes 7 to 3 as an int modifier
// but to 3.5 as a float one.
FloatModifier::FloatModifier(const IntModifier& other)
    : _numericAction(other.multiply() ? NumericAction::Multiply : other.action()),
      _valueModifier(other.multiply() ? other.multiplier() : static_cast<float>(other.value())) {}

float FloatModifier::ApplyModifier(float value) const {
    return NumericActionExtension::Calculate(_numericAction, value, _valueModifier);
}

bool operator==(const FloatModifier& a, const FloatModifier& b) {
    // The tolerance makes equality non-transitive: amounts 1.0 and 1.008 match, as do 1.008 and
    // 1.016, but 1.0 and 1.016 do not.
    return a._numericAction == b._numericAction && std::fabs(a._valueModifier - b._valueModifier) < 0.01f;
}

namespace {
// The range matches the enum's values without gaps, so a number inside it casts back to a declared
// action.
constexpr Platform::Json::Bound kAction{0, 4, "None 0, Add 1, Sub 2, Multiply 3, Divide 4"};

NumericAction ReadAction(Platform::Json::ObjectFields& f, NumericAction action) {
    int n = static_cast<int>(action);
    f.Optional("_numericAction", n, kAction);
    return static_cast<NumericAction>(n);
}
}  // namespace

void from_json(const nlohmann::json& j, FloatModifier& m) {
    Platform::Json::ObjectFields f(j);
    m._numericAction = ReadAction(f, m._numericAction);
    f.Optional("_valueModifier", m._valueModifier);
    f.End();
}

void from_json(const nlohmann::json& j, IntModifier& m) {
    Platform::Json::ObjectFields f(j);
    m._numericAction = ReadAction(f, m._numericAction);
    f.Optional("_valueModifier", m._valueModifier);
    f.Optional("_multiply", m._multiply);
    f.Optional("_multiplier", m._multiplier);
    f.End();
}
