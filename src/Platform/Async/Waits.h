#pragma once

#include <functional>

#include "Platform/Core/Engine.h"

namespace Platform {

// What a task or a routine can wait for. The same descriptors serve both: a task is resumed by
// the TaskScheduler (FramePhase::Continuations), a routine by the RoutineScheduler
// (FramePhase::Routines). Every wait but a condition that already holds lasts at least until the
// next frame.

struct FrameWait {};

struct TimeWait {
    double seconds = 0.0;
    bool realtime = false;  // the real-time clock, else scaled game time
};

struct ConditionWait {
    std::function<bool()> condition;
    bool until = true;  // false: wait while the condition holds
};

// Resumes in the next frame.
inline FrameWait NextFrame() {
    return {};
}
inline FrameWait Yield() {
    return {};
}

// Real time (Time::realtimeSinceStartup). A negative count waits as 0: until the next frame.
TimeWait WaitMs(int milliseconds);
// Scaled game time (Time::time): a time scale of 0 holds the wait.
TimeWait WaitForSeconds(double seconds);
TimeWait WaitForSecondsRealtime(double seconds);

// Checked at once (a condition that already holds does not suspend), then once per frame.
// Throws std::invalid_argument for an empty function.
ConditionWait WaitUntil(std::function<bool()> condition);
ConditionWait WaitWhile(std::function<bool()> condition);

namespace detail {

// A wait as a scheduler keeps it while its coroutine is suspended.
struct PendingWait {
    enum class Kind { Frame, GameTime, Realtime, Condition };

    Kind kind = Kind::Frame;
    long frame = 0;    // the frame it began in: it is looked at from the next frame on
    double until = 0;  // end on its clock (the time kinds)
    std::function<bool()> condition;
    bool conditionUntil = true;

    static PendingWait Begin(const FrameWait&, const FrameTime& now);
    static PendingWait Begin(TimeWait wait, const FrameTime& now);
    static PendingWait Begin(ConditionWait wait, const FrameTime& now);

    // True when the condition already holds (a condition wait then does not suspend).
    static bool HoldsNow(const ConditionWait& wait) { return wait.condition() == wait.until; }
    // Whether the wait is over in frame `now`; a throwing condition throws.
    bool Ready(const FrameTime& now) const;
};

}  // namespace detail
}  // namespace Platform
