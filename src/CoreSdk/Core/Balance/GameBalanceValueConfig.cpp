/*
 * Evaluates a configured value for a level and reads the configuration from JSON. Presets are
 * looked up in the table; other formulas go through the calculator and then the rounding rule.
 */
#include "CoreSdk/Core/Balance/GameBalanceValueConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Balance/GameBalanceCalculator.h"
#include "CoreSdk/Core/Balance/GameBalanceRoundCalculator.h"
#include "CoreSdk/Core/Extentions/NumberExtensions.h"

namespace Marvek::Core::Balance {

float GameBalanceValueConfig::Calculate(int level) const {
    // Presets must be handled first, because the calculator throws for Preset at levels of 0 and
    // above.
    if (isPreset()) {
        if (presetValues.empty()) return 0.f;
        // Past the end the last entry serves whether or not useLastWhenOutOfRangeOfPreset is
        // set: there is no entry to read beyond it.
        const std::size_t last = presetValues.size() - 1;
        // The sign is tested before the cast: -1 as a size_t would be huge and select the last
        // entry.
        const std::size_t index = level < 0 ? 0 : std::min(static_cast<std::size_t>(level), last);
        return presetValues[index];
    }
    // Skips rounding: start 12 with Nearest5 stays 12 here, though level -1 gives 10.
    if (level == 0) return start;
    const float x =
        GameBalanceCalculator::Calculate(formula, start, step, stepGrowthRate, stepGrowthAcceleration, level);
    return GameBalanceRoundCalculator::RoundValue(round, x);
}

int GameBalanceValueConfig::CalculateToInt(int level) const {
    return Extentions::NumberExtensions::ToIntSaturated(Calculate(level));
}

void from_json(const nlohmann::json& j, GameBalanceValueConfig& c) {
    // The number is cast unchecked, so an unknown formula is only noticed when Calculate throws at
    // a positive level.
    c.formula = static_cast<GameBalanceFormula>(j.value("formula", static_cast<int>(c.formula)));
    c.start = j.value("start", c.start);
    c.step = j.value("step", c.step);
    c.stepGrowthRate = j.value("stepGrowthRate", c.stepGrowthRate);
    c.stepGrowthAcceleration = j.value("stepGrowthAcceleration", c.stepGrowthAcceleration);
    c.round = static_cast<GameBalanceRound>(j.value("round", static_cast<int>(c.round)));
    c.presetValues = j.value("presetValues", c.presetValues);
    c.useLastWhenOutOfRangeOfPreset =
        j.value("useLastWhenOutOfRangeOfPreset", c.useLastWhenOutOfRangeOfPreset);
}

}  // namespace Marvek::Core::Balance
