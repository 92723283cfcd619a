#pragma once

#include "CoreSdk/Core/Balance/GameBalanceRound.h"

namespace Marvek::Core::Balance {

class GameBalanceRoundCalculator {
public:
    GameBalanceRoundCalculator() = delete;

    // `value` rounded to the step of `round` (ties to even); None and unknown rules leave it.
    static float RoundValue(GameBalanceRound round, float value);
    // The step `round` applies to `value`, or 0 for none.
    static float Step(GameBalanceRound round, float value);
};

}  // namespace Marvek::Core::Balance
