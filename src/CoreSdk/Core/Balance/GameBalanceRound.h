#pragma once

namespace Marvek::Core::Balance {

// The rounding step of a balance value; banded rules pick their step by the value (each band
// includes its upper bound).
enum class GameBalanceRound : int {
    None = 0,
    Nearest1 = 1,
    Nearest0_25 = 4,
    Nearest0_5 = 6,
    Nearest0_75 = 8,
    Nearest5 = 10,
    Nearest5_10 = 20,
    Nearest5_10_50 = 30,
    Nearest5_10_50_100 = 40,
    Nearest5_50_100 = 50,
    Nearest5_50_500 = 60,
    Nearest5_50_500_5000 = 70,
    Nearest10 = 100,
    Nearest50 = 200,
    Nearest100 = 300,
    Nearest500 = 400,
    Nearest1000 = 500,
    Nearest500_2500_5000 = 550,
};

}  // namespace Marvek::Core::Balance
