#pragma once

#include <string>

#include "CoreSdk/Core/Utilities/TimeFetcher.h"

namespace Marvek::Core::Utilities {

// Date functions and timer texts. The functions that need the current time read the active
// TimeFetcher, or the device's UTC clock when there is none.
class TimeUtilities {
public:
    TimeUtilities() = delete;

    static UtcDateTime GetStartOfCurrentWeek();
    // Weeks start on Sunday; the time of day is kept.
    static UtcDateTime GetStartOfWeek(UtcDateTime dateTime);
    // From now to the next midnight of the same clock.
    static TimeSpan GetTimeUntilNextDay();

    // ":{days}D:" when the span has whole days, then "{HH}H:{MM}M", then ":{SS}S" with
    // showSeconds: 1 day 2 h 3 min 4 s gives ":1D:02H:03M:04S".
    static std::string FormatTimeSpan(TimeSpan timeSpan, bool showSeconds);
    // "{MM}:{SS}" of the minutes and seconds parts; whole hours are not shown (3725 s give
    // "02:05"). Seconds are rounded to the millisecond first; a count that is not finite or lies
    // beyond any date gives "00:00".
    static std::string FormatTimer(float totalSeconds);
    static std::string FormatTimer(TimeSpan timer);
};

}  // namespace Marvek::Core::Utilities
