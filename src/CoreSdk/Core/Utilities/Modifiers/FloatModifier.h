#pragma once

#include <nlohmann/json_fwd.hpp>

#include "CoreSdk/Core/Utilities/Modifiers/IntModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/ValueModifier.h"

// A float modification, configurable in data assets.
class FloatModifier : public ValueModifier<float> {
public:
    FloatModifier() = default;
    FloatModifier(float value, NumericAction action) : _numericAction(action), _valueModifier(value) {}
    // The same modification as an int one (see IntModifier::ConvertToFloat).
    explicit FloatModifier(const IntModifier& other);

    float value() const override { return _valueModifier; }
    NumericAction action() const override { return _numericAction; }
    float ApplyModifier(float value) const override;

    FloatModifier& SetValue(float value) {
        _valueModifier = value;
        return *this;
    }

    // Same action and amounts closer than 0.01. Values match their entries by identity, not
    // by this.
    friend bool operator==(const FloatModifier& a, const FloatModifier& b);

    // Reads the asset fields named as the members; a missing field keeps its default.
    friend void from_json(const nlohmann::json& j, FloatModifier& m);

private:
    NumericAction _numericAction = NumericAction::None;
    float _valueModifier = 0.f;
};
