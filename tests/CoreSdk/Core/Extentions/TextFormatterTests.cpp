/*
 * Fixes the exact texts for amounts, buffs, counters and timers, and the results of the number
 * rounding helpers. Most tests run a table of inputs through the static formatter functions. The
 * decimal separator is shared by all calls, so the fixture sets it to a point before and after
 * each of its tests. Rounding depends on the kind of text: shortened amounts round to one decimal,
 * floats first lose their fraction, and buff texts round to two decimals unless the short format
 * is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreSdk/Core/Extentions/NumberExtensions.h"
#include "CoreSdk/Core/Extentions/TextFormatter.h"

using Marvek::Core::Extentions::NumberExtensions;
using Marvek::Core::Extentions::TextFormatter;

namespace {

// Every case runs with "." unless it sets another separator; the setting is restored after.
class TextFormat : public ::testing::Test {
protected:
    void SetUp() override { TextFormatter::decimalSeparator("."); }
    void TearDown() override { TextFormatter::decimalSeparator("."); }
};

}  // namespace

TEST_F(TextFormat, ShortAmounts) {
    // The unit is chosen before rounding, so 999999 becomes 1000K and does not move up to 1M. B is
    // the largest unit, which is why 5000000000000 stays 5000B.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0"},          {999, "999"},         {-5000, "-5000"},  // negatives are printed plain
        {-2500, "-2500"},  {1000, "1K"},         {1001, "1K"},
        {1500, "1.5K"},    {12345, "12.3K"},     {1250, "1.3K"},  // a tie rounds away from zero
        {1050, "1.1K"},  // 1.05f is 1.0499999..., its seven digits are a tie
        {2350, "2.4K"},    {999999, "1000K"},    {1000000, "1M"},
        {2500000, "2.5M"}, {1234567890, "1.2B"}, {5000000000000, "5000B"},
    };
    for (const auto& [number, text] : cases) {
        // long long and std::int64_t can be different types of the same size, so the cast picks
        // the 64-bit overload exactly.
        EXPECT_EQ(TextFormatter::ResourceCountIdleFormat(static_cast<std::int64_t>(number)), text) << number;
    }
    // A plain int argument has to resolve without ambiguity between the integer and float
    // overloads.
    EXPECT_EQ(TextFormatter::ResourceCountIdleFormat(1500), "1.5K");
}

TEST_F(TextFormat, FloatAmountsTruncateAndNeverOverflow) {
    // The fraction is cut toward zero before the unit is chosen. Rounding would turn 999.9 into
    // 1000 and print 1K.
    EXPECT_EQ(TextFormatter::ResourceCountIdleFormat(999.9f), "999");
    EXPECT_EQ(TextFormatter::ResourceCountIdleFormat(-999.9f), "-999");
    EXPECT_EQ(TextFormatter::ResourceCountIdleFormat(1500.7f), "1.5K");
    EXPECT_EQ(TextFormatter::ResourceCountIdleFormat(std::numeric_limits<float>::quiet_NaN()), "0");
    // Negative infinity saturates at the smallest 64-bit integer, and negatives are printed
    // without a unit.
    EXPECT_EQ(TextFormatter::ResourceCountIdleFormat(-std::numeric_limits<float>::infinity()),
              "-9223372036854775808");
    const std::string huge = TextFormatter::ResourceCountIdleFormat(std::numeric_limits<float>::infinity());
    EXPECT_EQ(huge.back(), 'B');
    // 1e30 is beyond the 64-bit range as well, so it ends at the same limit as infinity.
    EXPECT_EQ(TextFormatter::ResourceCountIdleFormat(1e30f), huge);
}

TEST_F(TextFormat, CultureSetsTheDecimalSeparator) {
    TextFormatter::decimalSeparator(",");
    EXPECT_EQ(TextFormatter::ResourceCountIdleFormat(1500), "1,5K");
    EXPECT_EQ(TextFormatter::ResourceCountIdleFormat(2000), "2K");
    EXPECT_EQ(TextFormatter::GetBuffString(5.f, NumericAction::Add), "+5,00");
}

TEST_F(TextFormat, LocalesGiveTheirDecimalMarkAndUnknownOnesAPoint) {
    // Constructing a std::locale from an unknown name throws, so the lookup has to absorb that and
    // answer with a point.
    for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8", "not a locale"})
        EXPECT_EQ(TextFormatter::LocaleDecimalSeparator(name), ".") << name;
}

TEST_F(TextFormat, AGermanLocaleGivesAComma) {
    try {
        std::locale german("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    }
    EXPECT_EQ(TextFormatter::LocaleDecimalSeparator("de_DE.UTF-8"), ",");
}

TEST_F(TextFormat, BuffTexts) {
    struct Case {
        float value;
        NumericAction action;
        bool format;
        const char* suffix;
        std::string text;
    };
    // Factors are shown as a percentage change: multiplying by 1.25 is +25%, while dividing by
    // 1.25 is multiplying by 0.8, hence -20%. Sub flips the sign, so subtracting -3 reads as +3.
    const std::vector<Case> modifierCases = {
        {5.f, NumericAction::Add, false, "", "+5.00"},
        {-5.f, NumericAction::Add, false, "", "-5.00"},
        {3.f, NumericAction::Sub, false, "", "-3.00"},
        {-3.f, NumericAction::Sub, false, "", "+3.00"},
        {1.25f, NumericAction::Multiply, false, "", "+25.00%"},
        {0.8f, NumericAction::Multiply, false, "", "-20.00%"},
        {1.f, NumericAction::Multiply, false, "", "0.00%"},
        {1.255f, NumericAction::Multiply, false, "", "+25.50%"},
        {1.25f, NumericAction::Divide, false, "", "-20.00%"},  // the real change of dividing
        {0.8f, NumericAction::Divide, false, "", "+25.00%"},
        {2.5f, NumericAction::None, false, "", "2.50"},
        {1500.f, NumericAction::Add, true, "", "+1.5K"},
        {1.25f, NumericAction::Multiply, true, "", "+25%"},
        {1.255f, NumericAction::Multiply, true, "", "+25%"},  // formatted texts truncate
        {3.f, NumericAction::Add, false, " s", "+3.00 s"},
        {1.5f, NumericAction::Multiply, true, "x", "+50x%"},
    };
    for (const auto& c : modifierCases) {
        const FloatModifier m(c.value, c.action);
        // The suffix goes before the percent sign, so "x" on a factor of 1.5 gives "+50x%".
        EXPECT_EQ(TextFormatter::ToBuffString(m, c.format, c.suffix), c.text)
            << c.value << " " << int(c.action);
    }
    EXPECT_FLOAT_EQ(TextFormatter::ToBuffValue(FloatModifier(1.25f, NumericAction::Multiply)), 25.f);
    EXPECT_FLOAT_EQ(TextFormatter::ToBuffValue(FloatModifier(1.25f, NumericAction::Divide)), -20.f);
    EXPECT_FLOAT_EQ(TextFormatter::ToBuffValue(FloatModifier(7.f, NumericAction::Add)), 7.f);

    // Two decimals round half away from zero on the decimal digits.
    EXPECT_EQ(TextFormatter::GetBuffString(0.125f, NumericAction::None), "0.13");
    EXPECT_EQ(TextFormatter::GetBuffString(-0.125f, NumericAction::None), "-0.13");
    // A value that rounds to zero loses its minus sign as well.
    EXPECT_EQ(TextFormatter::GetBuffString(-0.001f, NumericAction::None), "0.00");
    // GetBuffString takes a value that is already a percentage, so 0 reads as no change.
    // ToBuffString gets the same text from a factor of 1.
    EXPECT_EQ(TextFormatter::GetBuffString(0.f, NumericAction::Multiply), "0.00%");

    // Dividing by 0 never reaches an integer conversion.
    const FloatModifier byZero(0.f, NumericAction::Divide);
    EXPECT_EQ(TextFormatter::ToBuffString(byZero), "+\u221e%");
    EXPECT_EQ(TextFormatter::ToBuffString(byZero, true).back(), '%');
    EXPECT_EQ(TextFormatter::GetBuffString(std::nanf(""), NumericAction::None), "NaN");
}

TEST_F(TextFormat, InsertValuesFillsSlotsOnce) {
    using V = std::vector<std::string>;
    // With fewer values than slots, the slots left over stay in the text as they are.
    EXPECT_EQ(TextFormatter::InsertValues("+{value} dmg, {value} s", V{"5"}), "+5 dmg, {value} s");
    // Inserted text is not scanned again. The first value looks like a slot itself but stays, and
    // "x" goes to the second original slot.
    EXPECT_EQ(TextFormatter::InsertValues("{value} and {value}", V{"{value}", "x"}), "{value} and x");
    EXPECT_EQ(TextFormatter::InsertValues("{value}", V{"1", "2"}), "1");
    EXPECT_EQ(TextFormatter::InsertValues("no slots", V{"1"}), "no slots");
    // The inner slot is filled and the pieces around it remain plain text, even though they have
    // braces of their own.
    EXPECT_EQ(TextFormatter::InsertValues("{val{value}ue}", V{"value"}), "{valvalueue}");
}

TEST_F(TextFormat, CountersAndTimers) {
    EXPECT_EQ(TextFormatter::GetCounter(3, 10), "3/10");
    // Minutes are not split into hours: 3725 seconds are 62 minutes and 5 seconds. Negative time
    // is shown as zero.
    const std::vector<std::pair<int, std::string>> timers = {{0, "0:00"},   {59, "0:59"},    {60, "1:00"},
                                                             {125, "2:05"}, {3725, "62:05"}, {-5, "0:00"}};
    for (const auto& [seconds, text] : timers)
        EXPECT_EQ(TextFormatter::GetTimerFormat(seconds), text) << seconds;
}

TEST(NumberExtensions, RoundToNearestTiesToEvenAndToleratesAZeroStep) {
    // 127.5 / 5 is 25.5, which goes to the even 26 and gives 130, while 122.5 / 5 is 24.5 and goes
    // to 24, giving 120.
    EXPECT_FLOAT_EQ(NumberExtensions::RoundToNearest(127.5f, 5.f), 130.f);
    EXPECT_FLOAT_EQ(NumberExtensions::RoundToNearest(122.5f, 5.f), 120.f);
    EXPECT_FLOAT_EQ(NumberExtensions::RoundToNearest(12.5f, 1.f), 12.f);
    EXPECT_FLOAT_EQ(NumberExtensions::RoundToNearest(1.1f, 0.25f), 1.f);
    EXPECT_DOUBLE_EQ(NumberExtensions::RoundToNearest(13.5, 1.0), 14.0);
    EXPECT_EQ(NumberExtensions::RoundToNearest(25, 10), 20);
    // Integers follow the same tie rule: 3.5 steps go to 4, where plain integer division would
    // drop to 3.
    EXPECT_EQ(NumberExtensions::RoundToNearest(35, 10), 40);
    EXPECT_EQ(NumberExtensions::RoundToNearestInt(127.5f, 5), 130);

    // A step of 0 would mean a division by zero, so the value comes back unchanged. The variant
    // returning int still rounds it, 7.5 to 8.
    EXPECT_FLOAT_EQ(NumberExtensions::RoundToNearest(7.3f, 0.f), 7.3f);
    EXPECT_EQ(NumberExtensions::RoundToNearest(7, 0), 7);
    EXPECT_EQ(NumberExtensions::RoundToNearestInt(7.5f, 0), 8);
    // Casting NaN or an out-of-range float to int is undefined, so NaN maps to 0 and large values
    // to the nearest int limit.
    EXPECT_EQ(NumberExtensions::RoundToNearestInt(std::nanf(""), 5), 0);
    EXPECT_EQ(NumberExtensions::RoundToNearestInt(1e30f, 5), std::numeric_limits<int>::max());
    EXPECT_EQ(NumberExtensions::ToIntSaturated(-1e30), std::numeric_limits<int>::min());

    // The nearest float to 1.01 lies slightly below it, so the difference from 1 is just under
    // 0.01 and counts as equal.
    EXPECT_TRUE(NumberExtensions::IsEqual(1.f, 1.01f));
    EXPECT_FALSE(NumberExtensions::IsEqual(1.f, 1.02f));
}
