#pragma once

#include "CoreSdk/Core/Balance/GameBalanceFormula.h"

namespace Marvek::Core::Balance {

class GameBalanceCalculator {
public:
    GameBalanceCalculator() = delete;

    // The value at `level` by `formula`; a negative level gives `baseValue`. Throws
    // std::out_of_range ("formula") for a formula other than Exponent, Plus and Minus.
    static float Calculate(GameBalanceFormula formula, float baseValue, float step, float stepGrowthRate,
                           float stepGrowthAcceleration, int level);

    // Multiplies by the step once per level in single precision, rounding each product to the
    // nearest whole number (ties to even) and raising it by 1 when it is within 1 of the
    // previous value, so that no level repeats the one before. Rate and acceleration are unused.
    static float Exponent(int targetLevel, float baseValue, float stepValue, float stepGrowthRate,
                          float stepGrowthAcceleration);
    // base + level^acceleration * step * rate, in double precision.
    static float Plus(int targetLevel, float baseValue, float stepValue, float stepGrowthRate,
                      float stepGrowthAcceleration);
    // base - level^acceleration * step * rate, in double precision.
    static float Minus(int targetLevel, float baseValue, float stepValue, float stepGrowthRate,
                       float stepGrowthAcceleration);
};

}  // namespace Marvek::Core::Balance
