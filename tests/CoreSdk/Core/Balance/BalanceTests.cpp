// GCC 12 reports a false -Warray-bounds inside the JSON library's parent tracking
// (JSON_DIAGNOSTICS) when small objects are built inline; it comes from the library's headers.
#pragma GCC diagnostic ignored "-Warray-bounds"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "CoreSdk/Core/Balance/GameBalanceCalculator.h"
#include "CoreSdk/Core/Balance/GameBalanceRoundCalculator.h"
#include "CoreSdk/Core/Balance/GameBalanceValueConfig.h"

using namespace Marvek::Core::Balance;

namespace {

// Growth rate and acceleration default to 1 and rounding to None, so a case spells out only what
// it is about.
GameBalanceValueConfig Formula(GameBalanceFormula f, float start, float step, float rate = 1.f,
                               float accel = 1.f, GameBalanceRound round = GameBalanceRound::None) {
    GameBalanceValueConfig c;
    c.formula = f;
    c.start = start;
    c.step = step;
    c.stepGrowthRate = rate;
    c.stepGrowthAcceleration = accel;
    c.round = round;
    return c;
}

// Both ends are included, and each level is calculated afresh from the config, not from the
// previous entry.
std::vector<float> Series(const GameBalanceValueConfig& c, int from, int to) {
    std::vector<float> out;
    for (int level = from; level <= to; ++level) out.push_back(c.Calculate(level));
    return out;
}

}  // namespace

TEST(GameBalance, WorkedSeries) {
    struct Case {
        GameBalanceValueConfig config;
        int from;
        int to;
        std::vector<float> expected;
    };
    // Exponent rounds to a whole number at each level and carries that on, with halves going to
    // the even number: 10, 15, 22.5 to 22, 33, 49.5 to 50. When the result equals the value it
    // came from, 1 is added, so a step of 1 still climbs 11, 12, 13, and 1 with step 0.5 goes 0,
    // 1, 0, 1. For Plus, level 4 with acceleration 1.5 adds 10 times 4 to the power 1.5, which is
    // 80; a growth rate of 2 doubles what each level adds.
    const std::vector<Case> cases = {
        {Formula(GameBalanceFormula::Exponent, 10.f, 1.5f), 0, 7, {10, 15, 22, 33, 50, 75, 112, 168}},
        {Formula(GameBalanceFormula::Exponent, 10.f, 1.05f), 1, 4, {11, 12, 13, 14}},
        {Formula(GameBalanceFormula::Exponent, 10.f, 1.2f), 1, 7, {12, 14, 17, 20, 24, 29, 35}},
        {Formula(GameBalanceFormula::Exponent, 10.f, 1.f), 1, 3, {11, 12, 13}},
        {Formula(GameBalanceFormula::Exponent, 1.f, 0.5f), 1, 4, {0, 1, 0, 1}},  // a step below 1 oscillates
        {Formula(GameBalanceFormula::Plus, 100.f, 10.f), 1, 3, {110, 120, 130}},
        {Formula(GameBalanceFormula::Plus, 100.f, 10.f, 1.f, 1.5f), 4, 4, {180}},
        {Formula(GameBalanceFormula::Plus, 100.f, 10.f, 2.f), 1, 2, {120, 140}},
        {Formula(GameBalanceFormula::Minus, 100.f, 10.f), 1, 3, {90, 80, 70}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Exact comparison of floats works because the expected values are whole numbers that a
        // float holds exactly.
        EXPECT_EQ(Series(cases[i].config, cases[i].from, cases[i].to), cases[i].expected) << "case " << i;
    }
}

// Values go to the nearest multiple, and a tie goes to the even multiple: 127.5 is 25.5 fives and
// becomes 26 of them, 130, while 122.5 is 24.5 fives and becomes 24, 120. Plain rounding up of
// halves would break several rows.
TEST(GameBalance, RoundingBands) {
    struct Case {
        GameBalanceRound round;
        float value;
        float expected;
    };
    using R = GameBalanceRound;
    // Banded rules pick the multiple by the size of the value, and a limit belongs to the lower
    // band. With Nearest5_10_50_100, 9975 still goes by 50s (199.5 to 200, giving 10000) and 10040
    // by 100s. A negative value falls in the lowest band: -497 goes by 5s to -495, where 10s would
    // give -500.
    const std::vector<Case> cases = {
        {R::None, 12.345f, 12.345f},
        {R::Nearest1, 12.5f, 12.f},
        {R::Nearest1, 13.5f, 14.f},
        {R::Nearest0_25, 1.1f, 1.f},
        {R::Nearest0_5, 1.3f, 1.5f},
        {R::Nearest0_75, 1.2f, 1.5f},
        {R::Nearest5, 127.5f, 130.f},
        {R::Nearest5, 122.5f, 120.f},
        {R::Nearest5_10, 100.f, 100.f},  // up to 100 by 5s
        {R::Nearest5_10, 97.f, 95.f},
        {R::Nearest5_10, 101.f, 100.f},  // above by 10s
        {R::Nearest5_10, 106.f, 110.f},
        {R::Nearest5_10, -497.f, -495.f},  // bands use the signed value
        {R::Nearest5_10_50, 1000.f, 1000.f},
        {R::Nearest5_10_50, 1030.f, 1050.f},
        {R::Nearest5_10_50_100, 9975.f, 10000.f},
        {R::Nearest5_10_50_100, 10040.f, 10000.f},
        {R::Nearest5_50_100, 120.f, 100.f},
        {R::Nearest5_50_100, 1060.f, 1100.f},
        {R::Nearest5_50_500, 1001.f, 1000.f},
        {R::Nearest5_50_500, 1300.f, 1500.f},
        {R::Nearest5_50_500_5000, 7250.f, 7000.f},
        {R::Nearest5_50_500_5000, 12500.f, 10000.f},
        {R::Nearest10, 125.f, 120.f},
        {R::Nearest50, 75.f, 100.f},
        {R::Nearest100, 250.f, 200.f},
        {R::Nearest500, 1250.f, 1000.f},
        {R::Nearest1000, 2500.f, 2000.f},
        {R::Nearest500_2500_5000, 10000.f, 10000.f},
        {R::Nearest500_2500_5000, 100000.f, 100000.f},  // up to 100000 by 2500s
        {R::Nearest500_2500_5000, 101250.f, 100000.f},
        {R::Nearest500_2500_5000, 100001.f, 100000.f},  // above by 5000s
        {R::Nearest500_2500_5000, 102600.f, 105000.f},
        {static_cast<R>(7), 12.3f, 12.3f},  // unknown rules leave the value
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(GameBalanceRoundCalculator::RoundValue(c.round, c.value), c.expected)
            << static_cast<int>(c.round) << " on " << c.value;
    }
}

TEST(GameBalance, LevelZeroIsUnroundedAndNegativeLevelsRounded) {
    const auto c = Formula(GameBalanceFormula::Plus, 12.3f, 1.f, 1.f, 1.f, GameBalanceRound::Nearest1);
    EXPECT_FLOAT_EQ(c.Calculate(0), 12.3f);
    // Negative levels give the rounded start, not the formula run backwards: 12.3 becomes 12,
    // while 12.3 - 1 would round to 11.
    EXPECT_FLOAT_EQ(c.Calculate(-1), 12.f);
    EXPECT_FLOAT_EQ(c.Calculate(1), 13.f);
    EXPECT_EQ(c.CalculateToInt(0), 12);
}

TEST(GameBalance, Presets) {
    GameBalanceValueConfig c;
    c.formula = GameBalanceFormula::Preset;
    c.round = GameBalanceRound::Nearest10;  // presets are not rounded
    EXPECT_FLOAT_EQ(c.Calculate(3), 0.f);   // empty table
    c.presetValues = {1.5f, 12.9f, -12.9f};
    EXPECT_TRUE(c.isPreset());
    // The level is the index into the table, held to its ends: -1 reads entry 0, and 3 to 5 read
    // entry 2.
    EXPECT_EQ(Series(c, -1, 5), (std::vector<float>{1.5f, 1.5f, 12.9f, -12.9f, -12.9f, -12.9f, -12.9f}));
    EXPECT_EQ(c.CalculateToInt(1), 12);
    // Conversion cuts towards zero on both sides; rounding would give 13 and -13.
    EXPECT_EQ(c.CalculateToInt(2), -12);
    c.useLastWhenOutOfRangeOfPreset = false;  // past the end still reads the last entry
    EXPECT_FLOAT_EQ(c.Calculate(9), -12.9f);
}

TEST(GameBalance, UnknownFormulaThrowsOnlyForPositiveLevels) {
    GameBalanceValueConfig c;
    c.start = 5.f;
    // Level 0 and below return the start without looking at the formula, so a config left at its
    // default formula fails only from level 1.
    EXPECT_FLOAT_EQ(c.Calculate(0), 5.f);
    EXPECT_FLOAT_EQ(c.Calculate(-2), 5.f);
    EXPECT_THROW(c.Calculate(1), std::out_of_range);
    EXPECT_THROW(GameBalanceCalculator::Calculate(static_cast<GameBalanceFormula>(9), 1, 1, 1, 1, 2),
                 std::out_of_range);
}

TEST(GameBalance, ReadsAssetFields) {
    GameBalanceValueConfig c;
    // Formula and rounding rule are stored as numbers. Fields left out, such as the growth rate,
    // read as their defaults.
    from_json(nlohmann::json{{"formula", 1}, {"start", 10}, {"step", 1.5}, {"round", 10}}, c);
    EXPECT_EQ(c.formula, GameBalanceFormula::Exponent);
    EXPECT_FLOAT_EQ(c.stepGrowthRate, 1.f);
    EXPECT_TRUE(c.useLastWhenOutOfRangeOfPreset);
    EXPECT_FLOAT_EQ(c.Calculate(3), 35.f);  // 33 to the nearest 5
    // Text where a list belongs raises the JSON library's own exception and is not taken as an
    // empty table.
    EXPECT_THROW(from_json(nlohmann::json{{"presetValues", "none"}}, c), nlohmann::json::exception);
}
