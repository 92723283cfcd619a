#pragma once

namespace Marvek::Core::Extentions {

// Rounding helpers. Every rounding to a step rounds the quotient to the nearest whole number
// with ties to even; a step of 0 leaves the number as it is.
class NumberExtensions {
public:
    NumberExtensions() = delete;

    static float RoundToNearest(float num, float nearest);
    static double RoundToNearest(double num, double nearest);
    static int RoundToNearest(int num, int nearest);
    static int RoundToNearestInt(float num, int nearest);
    // |a - b| <= 0.01.
    static bool IsEqual(float a, float b);

    // Truncates toward zero, saturating at the int range; NaN gives 0. Float-to-int conversions
    // go through here so that no out-of-range or non-finite value is ever converted.
    static int ToIntSaturated(double value);
    // The same for 64-bit integers.
    static long long ToInt64Saturated(double value);
};

}  // namespace Marvek::Core::Extentions
