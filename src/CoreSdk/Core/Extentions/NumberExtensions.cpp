/*
 * Rounds numbers to multiples of a step and narrows doubles to integers with no undefined cast.
 * The int results pass through ToIntSaturated, so a multiple past the int range sticks at its
 * limit. The ties depend on the default floating-point rounding mode, which std::nearbyint
 * follows.
 */
#include "CoreSdk/Core/Extentions/NumberExtensions.h"

#include <cmath>
#include <limits>

namespace Marvek::Core::Extentions {

float NumberExtensions::RoundToNearest(float num, float nearest) {
    if (nearest == 0.f) return num;
    // With a step of 5, 12.5 gives q = 2.5, which ties to the even 2 and returns 10.
    const float q = num / nearest;
    return std::nearbyint(q) * nearest;
}

double NumberExtensions::RoundToNearest(double num, double nearest) {
    if (nearest == 0.0) return num;
    return std::nearbyint(num / nearest) * nearest;
}

int NumberExtensions::RoundToNearest(int num, int nearest) {
    if (nearest == 0) return num;
    // Double holds any int exactly. INT_MAX with a step of 2 rounds up to 2147483648, which only
    // the saturation brings back into range.
    const double q = std::nearbyint(static_cast<double>(num) / nearest);
    return ToIntSaturated(q * nearest);
}

int NumberExtensions::RoundToNearestInt(float num, int nearest) {
    if (nearest == 0) return ToIntSaturated(std::nearbyint(static_cast<double>(num)));
    const float q = num / static_cast<float>(nearest);
    return ToIntSaturated(static_cast<double>(std::nearbyint(q)) * nearest);
}

bool NumberExtensions::IsEqual(float a, float b) {
    return std::fabs(a - b) <= 0.01f;
}

int NumberExtensions::ToIntSaturated(double value) {
    // NaN fails both comparisons below and would reach the cast, so it has to be caught first.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

long long NumberExtensions::ToInt64Saturated(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exact in a double; every double below it converts safely.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<long long>::max();
    if (value <= -kLimit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

}  // namespace Marvek::Core::Extentions
