#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/NumericAction.h"

namespace Marvek::Core::Extentions {

// Number texts of the game: short amounts with "K", "M" and "B", signed modifier texts and
// value templates. Decimal digits round half away from zero; the decimal separator is that of
// the current culture (a setting, first that of the user's locale, "." when none is set).
class TextFormatter {
public:
    TextFormatter() = delete;

    static const std::string& decimalSeparator();
    static void decimalSeparator(std::string separator);
    // The decimal mark of a locale name ("" for the environment's); "." when the name is unknown.
    static std::string LocaleDecimalSeparator(const char* localeName);

    // Below 1000 (negatives included) the plain number; else thousands, millions or billions
    // with at most one decimal: 1500 gives "1.5K", 999999 gives "1000K".
    static std::string ResourceCountIdleFormat(std::int64_t number);
    static std::string ResourceCountIdleFormat(int number) {
        return ResourceCountIdleFormat(std::int64_t{number});
    }
    // Truncates toward zero first; NaN counts as 0 and out-of-range amounts are clamped.
    static std::string ResourceCountIdleFormat(float amount);

    // The number shown for a modifier: the percentage change for Multiply and Divide (a
    // multiplier of 1.25 gives 25, a divisor of 1.25 gives -20), else the amount.
    static float ToBuffValue(const FloatModifier& modifier, bool format = false,
                             std::string_view suffix = "");
    // The signed text of a number: with `format` the short amount of its whole part, else two
    // decimals; then `suffix`, and "%" for Multiply and Divide.
    static std::string GetBuffString(float value, NumericAction action, bool format = false,
                                     std::string_view suffix = "");
    static std::string ToBuffString(const FloatModifier& modifier, bool format = false,
                                    std::string_view suffix = "");

    // Replaces the occurrences of "{value}" from left to right by the strings in order; text
    // that is inserted is not searched again.
    static std::string InsertValues(std::string_view text, std::span<const std::string> values);

    // "3/10".
    static std::string GetCounter(int first, int second);
    // Whole minutes and two-digit seconds: 125 gives "2:05", 3725 gives "62:05". A negative
    // count shows "0:00".
    static std::string GetTimerFormat(int secondsCount);

    // `value` with at most (or, with `fixedDecimals`, exactly) `decimals` decimals, rounded half
    // away from zero on the float's seven significant digits ("0.#" and "0.00" patterns).
    static std::string FormatDecimals(float value, int decimals, bool fixedDecimals);
};

}  // namespace Marvek::Core::Extentions
