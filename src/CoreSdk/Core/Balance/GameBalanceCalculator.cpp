/*
 * Turns a level into a balance value by one of three formulas. Calculate picks the formula, and
 * every helper takes the same five arguments, though Exponent ignores the last two. Exponent walks
 * up level by level, since each rounded result feeds the next, while Plus and Minus compute the
 * level directly.
 */
#include "CoreSdk/Core/Balance/GameBalanceCalculator.h"

#include <cmath>
#include <stdexcept>

namespace Marvek::Core::Balance {

float GameBalanceCalculator::Calculate(GameBalanceFormula formula, float baseValue, float step,
                                       float stepGrowthRate, float stepGrowthAcceleration, int level) {
    // Tested before the formula, so a negative level never throws, even for a formula the switch
    // rejects, such as Preset.
    if (level < 0) return baseValue;
    switch (formula) {
        case GameBalanceFormula::Exponent:
            return Exponent(level, baseValue, step, stepGrowthRate, stepGrowthAcceleration);
        case GameBalanceFormula::Plus:
            return Plus(level, baseValue, step, stepGrowthRate, stepGrowthAcceleration);
        case GameBalanceFormula::Minus:
            return Minus(level, baseValue, step, stepGrowthRate, stepGrowthAcceleration);
        default:
            throw std::out_of_range("formula");
    }
}

float GameBalanceCalculator::Exponent(int targetLevel, float baseValue, float stepValue,
                                      float /*stepGrowthRate*/, float /*stepGrowthAcceleration*/) {
    float b = baseValue;
    // With base 1 and step 1.25, the product 1.25 rounds to 1, a repeat, so level 1 gives 2; 2.5
    // rounds to 2 and becomes 3; 3.75 then gives 4.
    for (int i = 0; i < targetLevel; ++i) {
        if (!std::isfinite(b)) break;  // stays where it is from here on
        const float p = b * stepValue;
        const float r = std::nearbyint(p);
        b = std::fabs(b - r) < 1.f ? r + 1.f : r;
    }
    return b;
}

float GameBalanceCalculator::Plus(int targetLevel, float baseValue, float stepValue, float stepGrowthRate,
                                  float stepGrowthAcceleration) {
    // Base 100, step 10, rate 1 and acceleration 2 give 100 + 9 * 10 = 190 at level 3.
    const double growth =
        std::pow(static_cast<double>(targetLevel), static_cast<double>(stepGrowthAcceleration)) *
        static_cast<double>(stepValue) * static_cast<double>(stepGrowthRate);
    return static_cast<float>(static_cast<double>(baseValue) + growth);
}

float GameBalanceCalculator::Minus(int targetLevel, float baseValue, float stepValue, float stepGrowthRate,
                                   float stepGrowthAcceleration) {
    // Has no floor: the same inputs as in Plus give 10 at level 3 and -60 at level 4.
    const double growth =
        std::pow(static_cast<double>(targetLevel), static_cast<double>(stepGrowthAcceleration)) *
        static_cast<double>(stepValue) * static_cast<double>(stepGrowthRate);
    return static_cast<float>(static_cast<double>(baseValue) - growth);
}

}  // namespace Marvek::Core::Balance
