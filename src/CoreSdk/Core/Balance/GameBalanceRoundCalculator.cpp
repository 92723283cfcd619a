/*
 * Rounds a balance value to a step chosen by a rule. RoundValue asks Step for the step, using the
 * value before rounding, and hands both to the shared rounding helper; a step of 0 means the value
 * passes through unchanged.
 */
#include "CoreSdk/Core/Balance/GameBalanceRoundCalculator.h"

#include "CoreSdk/Core/Extentions/NumberExtensions.h"

namespace Marvek::Core::Balance {

// Banded rules compare the signed value, not its magnitude, so any negative value falls in the
// first band and gets the finest step. A NaN fails every comparison and gets the coarsest one.
float GameBalanceRoundCalculator::Step(GameBalanceRound round, float v) {
    switch (round) {
        case GameBalanceRound::Nearest1:
            return 1.f;
        case GameBalanceRound::Nearest0_25:
            return 0.25f;
        case GameBalanceRound::Nearest0_5:
            return 0.5f;
        case GameBalanceRound::Nearest0_75:
            return 0.75f;
        case GameBalanceRound::Nearest5:
            return 5.f;
        case GameBalanceRound::Nearest5_10:
            return v <= 100.f ? 5.f : 10.f;
        case GameBalanceRound::Nearest5_10_50:
            // 1000 still steps by 10, while 1234 steps by 50 and rounds to 1250.
            return v <= 100.f ? 5.f : v <= 1000.f ? 10.f : 50.f;
        case GameBalanceRound::Nearest5_10_50_100:
            return v <= 100.f ? 5.f : v <= 1000.f ? 10.f : v <= 10000.f ? 50.f : 100.f;
        case GameBalanceRound::Nearest5_50_100:
            return v <= 100.f ? 5.f : v <= 1000.f ? 50.f : 100.f;
        case GameBalanceRound::Nearest5_50_500:
            return v <= 100.f ? 5.f : v <= 1000.f ? 50.f : 500.f;
        case GameBalanceRound::Nearest5_50_500_5000:
            return v <= 100.f ? 5.f : v <= 1000.f ? 50.f : v <= 10000.f ? 500.f : 5000.f;
        case GameBalanceRound::Nearest10:
            return 10.f;
        case GameBalanceRound::Nearest50:
            return 50.f;
        case GameBalanceRound::Nearest100:
            return 100.f;
        case GameBalanceRound::Nearest500:
            return 500.f;
        case GameBalanceRound::Nearest1000:
            return 1000.f;
        case GameBalanceRound::Nearest500_2500_5000:
            return v <= 10000.f ? 500.f : v <= 100000.f ? 2500.f : 5000.f;
        default:
            return 0.f;
    }
}

float GameBalanceRoundCalculator::RoundValue(GameBalanceRound round, float value) {
    const float step = Step(round, value);
    // An exact comparison works here because 0 is returned as a literal, never computed. It also
    // keeps a zero step away from RoundToNearest.
    if (step == 0.f) return value;
    return Extentions::NumberExtensions::RoundToNearest(value, step);
}

}  // namespace Marvek::Core::Balance
