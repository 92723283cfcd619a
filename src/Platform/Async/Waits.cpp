/*
 * Turns wait requests into PendingWait records and decides when each is over. The factories
 * normalise durations and reject empty conditions, Begin stamps a request with the current frame
 * and, for timed waits, an end time, and Ready tests that record against a later frame's clock.
 */
#include "Platform/Async/Waits.h"

#include <stdexcept>

namespace Platform {

namespace {
// Clocks advance in float-rounded frame steps: without some slack a wait of exactly n frames
// could take n + 1.
constexpr double kClockSlack = 1e-6;

double NonNegative(double seconds) {
    return seconds > 0.0 ? seconds : 0.0;
}  // NaN too

ConditionWait MakeCondition(std::function<bool()> condition, bool until, const char* name) {
    if (!condition) throw std::invalid_argument(std::string(name) + " needs a condition");
    return ConditionWait{std::move(condition), until};
}
}  // namespace

TimeWait WaitMs(int milliseconds) {
    // Dividing by 1000.0 keeps fractions: 250 gives 0.25 s, where integer division would give 0.
    return TimeWait{NonNegative(milliseconds / 1000.0), true};
}
TimeWait WaitForSeconds(double seconds) {
    return TimeWait{NonNegative(seconds), false};
}
TimeWait WaitForSecondsRealtime(double seconds) {
    return TimeWait{NonNegative(seconds), true};
}

ConditionWait WaitUntil(std::function<bool()> condition) {
    return MakeCondition(std::move(condition), true, "WaitUntil");
}
ConditionWait WaitWhile(std::function<bool()> condition) {
    return MakeCondition(std::move(condition), false, "WaitWhile");
}

namespace detail {

PendingWait PendingWait::Begin(const FrameWait&, const FrameTime& now) {
    PendingWait w;
    w.kind = Kind::Frame;
    w.frame = now.frameCount;
    return w;
}

PendingWait PendingWait::Begin(TimeWait wait, const FrameTime& now) {
    PendingWait w;
    w.kind = wait.realtime ? Kind::Realtime : Kind::GameTime;
    w.frame = now.frameCount;
    // The end is absolute on the chosen clock: 0.25 s begun at 10.0 ends at 10.25.
    w.until = (wait.realtime ? now.realtimeSinceStartup : now.time) + wait.seconds;
    return w;
}

PendingWait PendingWait::Begin(ConditionWait wait, const FrameTime& now) {
    PendingWait w;
    w.kind = Kind::Condition;
    w.frame = now.frameCount;
    w.condition = std::move(wait.condition);
    w.conditionUntil = wait.until;
    return w;
}

bool PendingWait::Ready(const FrameTime& now) const {
    // Comes before the other tests so that even a zero-length wait begun in frame 7 lasts until
    // frame 8, and a condition isn't called again in the frame it was parked.
    if (now.frameCount <= frame) return false;
    switch (kind) {
        case Kind::Frame:
            return true;
        case Kind::GameTime:
            // With the slack, an end of 1.5 is already met at 1.4999995.
            return now.time + kClockSlack >= until;
        case Kind::Realtime:
            return now.realtimeSinceStartup + kClockSlack >= until;
        case Kind::Condition:
            return condition() == conditionUntil;
    }
    return true;
}

}  // namespace detail
}  // namespace Platform
