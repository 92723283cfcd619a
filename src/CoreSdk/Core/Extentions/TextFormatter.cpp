/*
 * Builds display text for numbers: decimals, short K/M/B amounts, signed buff changes, slot
 * templates, counters and timers. Buff text first turns a modifier into a signed change, then
 * picks its sign and sends the number to either the short or the two-decimal format. Fractions are
 * written by FormatDecimals, which works on decimal digits and joins them with one process-wide
 * separator. That separator comes from the user's locale on first use and can be replaced at run
 * time.
 */
#include "CoreSdk/Core/Extentions/TextFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <new>
#include <stdexcept>

#include "CoreSdk/Core/Extentions/NumberExtensions.h"

namespace Marvek::Core::Extentions {

namespace {

// Holds the one separator that the getter, the setter and FormatDecimals share. It is returned by
// mutable reference so the setter can assign to it.
std::string& Separator() {
    // The user's culture, read once: "" names the locale of LC_ALL, LC_NUMERIC or LANG.
    static std::string separator = TextFormatter::LocaleDecimalSeparator("");
    return separator;
}

// Indexed by the count of digits to drop, which is 1 to 7 where it is used; larger counts are
// handled before the lookup.
constexpr long long kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

std::string LeftPad(std::string s, std::size_t minLength) {
    if (s.size() < minLength) s.insert(0, minLength - s.size(), '0');
    return s;
}

}  // namespace

const std::string& TextFormatter::decimalSeparator() {
    return Separator();
}

void TextFormatter::decimalSeparator(std::string separator) {
    Separator() = std::move(separator);
}

// std::locale throws for a name the system doesn't know, which ends in the "." fallback like an
// unprintable mark does.
std::string TextFormatter::LocaleDecimalSeparator(const char* localeName) {
    try {
        const char point = std::use_facet<std::numpunct<char>>(std::locale(localeName)).decimal_point();
        // A locale without a printable mark would make numbers unreadable.
        if (point > ' ' && point != 0x7f) return std::string(1, point);
    } catch (const std::bad_alloc&) {
        throw;  // out of memory is no error to carry on from
    } catch (const std::exception&) {
        // An unknown or broken locale name: the neutral culture.
    }
    return ".";
}

// Rounds in decimal digits rather than by float arithmetic. For 12.345 and two decimals, the text
// 1.234500e+01 gives m = 1234500 and p = 1 - 6 = -5; dropping three digits leaves r = 1235, which
// splits into "12" and "35".
std::string TextFormatter::FormatDecimals(float value, int decimals, bool fixedDecimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "\u221e" : "-\u221e";
    decimals = std::clamp(decimals, 0, 7);

    // The float's seven significant digits, as the mantissa m times 10^p.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c != '.') digits += c;
    }
    std::string_view expText = sci.substr(e + 1);
    // std::from_chars accepts a minus sign but no plus sign, so "+01" would fail to parse and
    // leave the exponent at 0.
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    long long m = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), m);
    const int p = exponent - static_cast<int>(digits.size() - 1);

    std::string whole;
    std::string fraction;
    const auto k = static_cast<std::size_t>(decimals);
    // All seven digits are whole here, so zeros fill the places below them: 1e7 has m = 1000000
    // and p = 1, giving "10000000".
    if (p >= 0) {
        whole = std::to_string(m) + std::string(static_cast<std::size_t>(p), '0');
        fraction.assign(k, '0');
    } else {
        const int q = -p;  // decimals held by m
        long long r = m;   // m rounded to k decimals
        if (q > decimals) {
            const int shift = q - decimals;
            if (shift >= 8) {
                r = 0;  // m < 10^7, so less than half a unit of the last kept decimal
            } else {
                const long long d = kPow10[shift];
                r = m / d + ((m % d) * 2 >= d ? 1 : 0);  // half away from zero
            }
        }
        // When m holds fewer decimals than asked for, only those it has are split off and zeros
        // supply the rest.
        const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(q), k);
        // The extra digit guarantees a non-empty whole part: 0.05 with two decimals has r = 5,
        // padded to "005" and split into "0" and "05".
        std::string s = LeftPad(std::to_string(r), kept + 1);
        whole = s.substr(0, s.size() - kept);
        fraction = s.substr(s.size() - kept) + std::string(k - kept, '0');
    }
    if (!fixedDecimals) {
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    }
    // Tested after rounding, so that -0.001 with two decimals reads "0.00" and not "-0.00".
    const bool zero = std::all_of(whole.begin(), whole.end(), [](char c) { return c == '0'; }) &&
                      std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
    std::string out = negative && !zero ? "-" : "";
    out += whole;
    if (!fraction.empty()) out += Separator() + fraction;
    return out;
}

// Numbers below 1000, negative ones included, are written in full. Above that, 2000 gives "2K" and
// 1500 gives "1.5K".
std::string TextFormatter::ResourceCountIdleFormat(std::int64_t number) {
    if (number < 1000) return std::to_string(number);
    const auto n = static_cast<float>(number);
    float a;
    const char* suffix;
    if (number < 1000000) {
        a = n / 1000.f;
        suffix = "K";
    } else if (number < 1000000000) {
        a = n / 1000000.f;
        suffix = "M";
    } else {
        a = n / 1000000000.f;
        suffix = "B";
    }
    const float whole = std::trunc(a);
    // Relative to the size of the quotient, with a tiny floor, so a quotient that close above a
    // whole number prints without decimals.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(whole)),
                                     std::numeric_limits<float>::denorm_min() * 8.f);
    if (std::fabs(a - whole) < tolerance) return std::to_string(static_cast<long long>(whole)) + suffix;
    return FormatDecimals(a, 1, false) + suffix;
}

// Drops the fraction before choosing a suffix, so 999.9 reads "999"; NaN reads "0".
std::string TextFormatter::ResourceCountIdleFormat(float amount) {
    return ResourceCountIdleFormat(static_cast<std::int64_t>(NumberExtensions::ToInt64Saturated(amount)));
}

float TextFormatter::ToBuffValue(const FloatModifier& modifier, bool /*format*/,
                                 std::string_view /*suffix*/) {
    const float v = modifier.value();
    switch (modifier.action()) {
        case NumericAction::Multiply:
            return v * 100.f - 100.f;
        case NumericAction::Divide:
            // The real change: dividing by 1.25 is -20 %, by 0.8 is +25 %.
            return 100.f / v - 100.f;
        default:
            return v;
    }
}

// For Multiply and Divide, value must already be the percentage from ToBuffValue, not the factor
// itself.
std::string TextFormatter::GetBuffString(float value, NumericAction action, bool format,
                                         std::string_view suffix) {
    auto text = [&](float v) {
        // The short format drops the fraction; the other keeps exactly two decimals. The suffix is
        // attached here, so it stands before any percent sign.
        std::string t = format ? ResourceCountIdleFormat(std::trunc(v)) : FormatDecimals(v, 2, true);
        t += suffix;
        return t;
    };
    switch (action) {
        case NumericAction::Add:
            // A negative amount shows its own sign once ("-5.00", not "+-5.00").
            return value < 0 ? "-" + text(-value) : "+" + text(value);
        // Subtracting a negative amount is shown as a gain: -5 reads "+5.00".
        case NumericAction::Sub:
            return value < 0 ? "+" + text(-value) : "-" + text(value);
        // A negative change brings its own minus from the number format, and zero gets no plus
        // sign.
        case NumericAction::Multiply:
        case NumericAction::Divide:
            // The value is already the signed percentage change.
            return value <= 0 ? text(value) + "%" : "+" + text(value) + "%";
        default:
            return text(value);
    }
}

std::string TextFormatter::ToBuffString(const FloatModifier& modifier, bool format, std::string_view suffix) {
    return GetBuffString(ToBuffValue(modifier), modifier.action(), format, suffix);
}

// Fills slots from left to right, one value each. Spare values are ignored and spare slots stay as
// text: "{value} of {value}" with only "3" gives "3 of {value}".
std::string TextFormatter::InsertValues(std::string_view text, std::span<const std::string> values) {
    static constexpr std::string_view kSlot = "{value}";
    std::string out;
    out.reserve(text.size());
    std::size_t next = 0;
    std::size_t pos = 0;
    while (next < values.size()) {
        const std::size_t at = text.find(kSlot, pos);
        if (at == std::string_view::npos) break;
        out.append(text.substr(pos, at - pos));
        out += values[next++];
        // The search resumes in the template after the slot, so a value that itself contains
        // "{value}" is not expanded again.
        pos = at + kSlot.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string TextFormatter::GetCounter(int first, int second) {
    return std::to_string(first) + "/" + std::to_string(second);
}

std::string TextFormatter::GetTimerFormat(int secondsCount) {
    // Clamped first, because the remainder of a negative count would be negative and spoil the
    // two-digit seconds.
    secondsCount = std::max(secondsCount, 0);
    const int seconds = secondsCount % 60;
    // Minutes are not split into hours: 3725 seconds gives 62 and 5, shown as "62:05".
    return std::to_string(secondsCount / 60) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

}  // namespace Marvek::Core::Extentions
