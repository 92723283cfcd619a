#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "CoreSdk/Core/Balance/GameBalanceFormula.h"
#include "CoreSdk/Core/Balance/GameBalanceRound.h"

namespace Marvek::Core::Balance {

// A value per level, from a formula with a rounding rule or from a table of preset values.
// Editor data embedded in the assets that use it.
struct GameBalanceValueConfig {
    GameBalanceFormula formula{};
    float start = 0.f;  // the value at level 0
    float step = 0.f;
    float stepGrowthRate = 1.f;
    float stepGrowthAcceleration = 1.f;
    GameBalanceRound round = GameBalanceRound::None;
    std::vector<float> presetValues;
    bool useLastWhenOutOfRangeOfPreset = true;

    bool isPreset() const { return formula == GameBalanceFormula::Preset; }

    // Level 0 gives `start` as stored; other levels the formula's value rounded by `round` (a
    // negative level the rounded start). Presets are returned as stored: an empty table gives
    // 0, a negative level the first entry, and a level at or past the end the last entry.
    float Calculate(int level) const;
    float CalculateToFloat(int level) const { return Calculate(level); }
    // Truncated toward zero (saturating; NaN gives 0).
    int CalculateToInt(int level) const;
};

// Reads the asset fields by their names; a missing field keeps its default.
void from_json(const nlohmann::json& j, GameBalanceValueConfig& config);

}  // namespace Marvek::Core::Balance
