#pragma once

#include <nlohmann/json_fwd.hpp>

#include "CoreSdk/Core/Utilities/Modifiers/ValueModifier.h"

class FloatModifier;

// An int modification; in the multiplier form it scales an int by a float (truncating toward
// zero) whatever its action says, while still sorting among the modifiers of its action.
class IntModifier : public ValueModifier<int> {
public:
    // Multiply by 1.
    IntModifier() = default;
    IntModifier(int value, NumericAction action) : _numericAction(action), _valueModifier(value) {}
    // The multiplier form.
    explicit IntModifier(float multiplier) : _multiply(true), _multiplier(multiplier) {}
    // An int alone would silently pick the multiplier form.
    IntModifier(int) = delete;

    int value() const override { return _valueModifier; }
    NumericAction action() const override { return _numericAction; }
    int ApplyModifier(int value) const override;

    bool multiply() const { return _multiply; }
    float multiplier() const { return _multiplier; }

    // The same modification on floats (the multiplier form becomes a multiplication by its
    // multiplier).
    FloatModifier ConvertToFloat() const;

    // Reads the asset fields named as the members; a missing field keeps its default.
    friend void from_json(const nlohmann::json& j, IntModifier& m);

private:
    NumericAction _numericAction = NumericAction::Multiply;
    int _valueModifier = 1;
    bool _multiply = false;
    float _multiplier = 1.f;
};
