#pragma once

#include "CoreSdk/Core/Utilities/Modifiers/NumericAction.h"

// One modification of a T: an action and an amount.
template <class T>
class ValueModifier {
public:
    virtual ~ValueModifier() = default;

    virtual T value() const = 0;
    virtual NumericAction action() const = 0;
    virtual T ApplyModifier(T value) const = 0;
};
