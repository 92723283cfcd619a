#include "CoreSdk/Core/Utilities/TimeUtilities.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Marvek::Core::Utilities {

namespace {

UtcDateTime Now() {
    const TimeFetcher* fetcher = TimeFetcher::instance();
    return fetcher ? fetcher->now() : TimeFetcher::DeviceUtcNow();
}

// Two digits at least, with the sign in front of a negative part.
std::string D2(long long value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02lld", value < 0 ? "-" : "", std::llabs(value));
    return buf;
}

// The parts of a span, each truncated towards zero and carrying the span's sign.
struct Parts {
    long long days, hours, minutes, seconds;
};
Parts Split(TimeSpan span) {
    const long long us = span.count();
    constexpr long long kSecond = 1'000'000;
    return {us / (86400 * kSecond), (us / (3600 * kSecond)) % 24, (us / (60 * kSecond)) % 60,
            (us / kSecond) % 60};
}

}  // namespace

UtcDateTime TimeUtilities::GetStartOfCurrentWeek() {
    return GetStartOfWeek(std::chrono::floor<std::chrono::days>(Now()));
}

UtcDateTime TimeUtilities::GetStartOfWeek(UtcDateTime dateTime) {
    const std::chrono::weekday weekday{std::chrono::floor<std::chrono::days>(dateTime)};
    return dateTime - std::chrono::days(weekday.c_encoding());
}

TimeSpan TimeUtilities::GetTimeUntilNextDay() {
    const UtcDateTime now = Now();
    return std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1) - now;
}

std::string TimeUtilities::FormatTimeSpan(TimeSpan timeSpan, bool showSeconds) {
    const Parts p = Split(timeSpan);
    std::string text;
    if (p.days >= 1) text += ":" + std::to_string(p.days) + "D:";
    text += D2(p.hours) + "H:" + D2(p.minutes) + "M";
    if (showSeconds) text += ":" + D2(p.seconds) + "S";
    return text;
}

std::string TimeUtilities::FormatTimer(float totalSeconds) {
    const double millis = static_cast<double>(totalSeconds) * 1000.0;
    // About 290 000 years either way: beyond that the count is no time at all.
    if (!std::isfinite(millis) || std::abs(millis) > 9.0e15) return "00:00";
    return FormatTimer(std::chrono::duration_cast<TimeSpan>(std::chrono::milliseconds(std::llround(millis))));
}

std::string TimeUtilities::FormatTimer(TimeSpan timer) {
    const Parts p = Split(timer);
    return D2(p.minutes) + ":" + D2(p.seconds);
}

}  // namespace Marvek::Core::Utilities
