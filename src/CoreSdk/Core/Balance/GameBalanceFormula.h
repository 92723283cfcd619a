#pragma once

namespace Marvek::Core::Balance {

// How a value grows with the level (0 is no formula).
enum class GameBalanceFormula : int {
    Exponent = 1,
    Plus = 2,
    Minus = 3,
    Preset = 4,
};

}  // namespace Marvek::Core::Balance
