#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

#include "CoreSdk/Core/Extentions/NumberExtensions.h"

namespace CoreSdk::Core::Utilities::Modifiers {

// An upper cap on a modified value. Without a limit set the cap is the largest float.
template <class T>
class LimitModule {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "limits apply to int and float values");

public:
    LimitModule() = default;
    explicit LimitModule(int limit) { SetLimit(limit); }
    explicit LimitModule(float limit) { SetLimit(limit); }

    bool isLimit() const { return _isLimit; }
    float limit() const { return _limit; }
    void SetLimit(int limit) { SetLimit(static_cast<float>(limit)); }
    void SetLimit(float limit) {
        _limit = limit;
        _isLimit = true;
    }

    // Ints are compared as floats; a clamped int becomes the limit rounded to the nearest int
    // (ties to even), an unclamped one comes back unchanged.
    T Limit(T value) const {
        if constexpr (std::is_same_v<T, float>) {
            return LimitFloat(value);
        } else {
            if (!(_limit < static_cast<float>(value))) return value;
            return Marvek::Core::Extentions::NumberExtensions::ToIntSaturated(std::nearbyint(_limit));
        }
    }
    float LimitFloat(float value) const { return _limit < value ? _limit : value; }

private:
    bool _isLimit = false;
    float _limit = std::numeric_limits<float>::max();
};

}  // namespace CoreSdk::Core::Utilities::Modifiers
