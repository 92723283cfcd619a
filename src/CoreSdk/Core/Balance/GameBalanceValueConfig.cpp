/*
 * Turns a level into a balance number, by table lookup for presets and otherwise by a formula
 * followed by rounding, and fills the settings for both from JSON. The integer form truncates the
 * finished float last, so both forms share the same level rules.
 */
#include "CoreSdk/Core/Balance/GameBalanceValueConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Balance/GameBalanceCalculator.h"
#include "CoreSdk/Core/Balance/GameBalanceRoundCalculator.h"
#include "CoreSdk/Core/Extentions/NumberExtensions.h"
#include "Platform/Json/Fields.h"

namespace Marvek::Core::Balance {

float GameBalanceValueConfig::Calculate(int level) const {
    if (isPreset()) {
        if (presetValues.empty()) return 0.f;
        // Past the end the last entry serves whether or not useLastWhenOutOfRangeOfPreset is
        // set: there is no entry to read beyond it.
        const std::size_t last = presetValues.size() - 1;
        // The sign is tested before the cast, since a negative int would become a huge size_t and
        // pick the last entry. With three entries, level -1 reads index 0 and level 7 reads min(7,
        // 2) = 2.
        const std::size_t index = level < 0 ? 0 : std::min(static_cast<std::size_t>(level), last);
        return presetValues[index];
    }
    if (level == 0) return start;
    // A config whose formula is still 0 gives start at level 0 but throws std::out_of_range here
    // at other levels.
    const float x =
        GameBalanceCalculator::Calculate(formula, start, step, stepGrowthRate, stepGrowthAcceleration, level);
    return GameBalanceRoundCalculator::RoundValue(round, x);
}

int GameBalanceValueConfig::CalculateToInt(int level) const {
    return Extentions::NumberExtensions::ToIntSaturated(Calculate(level));
}

void from_json(const nlohmann::json& j, GameBalanceValueConfig& c) {
    // Value gives its fallback for a non-object; the asset itself must be one.
    if (!j.is_object()) Platform::Json::Fail(j, std::string("type must be object, but is ") + j.type_name());
    // Each current member is its own fallback, so reading into a filled config keeps the values
    // the asset omits.
    c.formula =
        static_cast<GameBalanceFormula>(Platform::Json::Value(j, "formula", static_cast<int>(c.formula)));
    c.start = Platform::Json::Value(j, "start", c.start);
    c.step = Platform::Json::Value(j, "step", c.step);
    c.stepGrowthRate = Platform::Json::Value(j, "stepGrowthRate", c.stepGrowthRate);
    c.stepGrowthAcceleration = Platform::Json::Value(j, "stepGrowthAcceleration", c.stepGrowthAcceleration);
    c.round = static_cast<GameBalanceRound>(Platform::Json::Value(j, "round", static_cast<int>(c.round)));
    c.presetValues = Platform::Json::Value(j, "presetValues", c.presetValues);
    c.useLastWhenOutOfRangeOfPreset =
        Platform::Json::Value(j, "useLastWhenOutOfRangeOfPreset", c.useLastWhenOutOfRangeOfPreset);
}

}  // namespace Marvek::Core::Balance
