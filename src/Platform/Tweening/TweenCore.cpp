/*
 * Advances one tween along its timeline and fires its callbacks on the way. Step uses up the start
 * delay and adds frame time to a root; Goto turns the new position into a loop and a time within
 * it, renders, then reports. A completion or restart asked for inside a callback only sets a
 * pending flag, which FinishRootWork acts on once no Busy guard is open. KillNow marks the core
 * dead at once, but its closures are released when the last guard closes, so a kill does not
 * destroy the callback that asked for it.
 */
#include "Platform/Tweening/TweenCore.h"

#include <algorithm>

#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/SequenceCore.h"
#include "Platform/Tweening/TweenManager.h"

namespace Platform::Tweening::detail {

namespace {
// Positions closer than this count as equal: sums of frame times never land exactly.
constexpr double kEpsilon = 1e-7;
// A frame that skips many loops of a tiny tween reports at most this many step completions.
constexpr int kMaxStepCallbacksPerFrame = 100;
}  // namespace

// An authored curve wins over the named ease. Linear keeps full double precision; the other eases
// pass through float.
double EaseSetting::Apply(double t) const {
    if (curve) return static_cast<double>((*curve)(static_cast<float>(t)));
    if (ease == Ease::Linear) return t;
    if (std::isnan(overshoot)) return static_cast<double>(Evaluate(ease, static_cast<float>(t)));
    return static_cast<double>(Evaluate(ease, static_cast<float>(t), overshoot, period));
}

TweenCore::~TweenCore() = default;

int TweenCore::EffectiveLoops() const {
    if (loops == 0) return 1;
    // A zero-length loop cannot run forever: its position would never advance through loops, and
    // Goto divides by the loop length when it completes an endless tween.
    if (loops < 0) return LoopDuration() > 0.0 ? -1 : 1;
    return loops;
}

double TweenCore::FullDuration() const {
    const int n = EffectiveLoops();
    // Infinity leaves the position uncapped in Step's std::min.
    if (n < 0) return std::numeric_limits<double>::infinity();
    return LoopDuration() * n;
}

double TweenCore::LoopElapsed() const {
    const double d = LoopDuration();
    if (d <= 0.0) return 0.0;
    // At the end the floor below would count one loop too many: position 6 with loops of 2 gives k
    // = 3 and an elapsed time of 0 instead of 2.
    if (completed) return d;
    const double k = std::floor(position / d);
    return position - k * d;
}

bool TweenCore::IsPlaying() const {
    if (killed || completed || !playing) return false;
    return parent ? parent->IsPlaying() : true;
}

// ---- configuration

void TweenCore::ConfigureId(TweenId value) {
    if (!killed && !parent) id = std::move(value);
}

void TweenCore::ConfigureTarget(const Object* object) {
    if (killed || parent) return;
    // The id serves lookups by target, while the token tells Step whether the object still lives.
    // Null clears both.
    target = object ? object->instanceId() : ObjectId{};
    targetToken = object ? object->lifeToken() : nullptr;
}

void TweenCore::ConfigureLink(SceneObject& object) {
    if (killed || parent) return;
    link = object.instanceId();
    linkToken = object.lifeToken();
    // Needs a core already owned by a shared_ptr. Linking to another object leaves the earlier
    // entry behind; the manager ignores it because link no longer matches.
    if (manager) manager->RegisterLink(shared_from_this());
}

void TweenCore::ConfigureDelay(float seconds) {
    if (killed || parent || started) return;
    // NaN and infinite delays become 0, as do negative ones.
    delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
}

void TweenCore::ConfigureLoops(int count, LoopType type) {
    if (killed || parent) return;
    loops = count < 0 ? -1 : count;
    loopType = type;
}

void TweenCore::ConfigureUnscaled(bool value) {
    if (!killed && !parent) unscaled = value;
}

// ---- control

void TweenCore::Step(double dt) {
    if (killed || parent || !playing || completed) return;
    {
        // This scope must close before FinishRootWork, which does nothing while a guard is open.
        Busy busy(*this);
        stepped = true;
        if ((linkToken && !linkToken->alive) || (targetToken && !targetToken->alive)) {
            KillNow(true);
            return;
        }
        if (delayElapsed < delay) {
            delayElapsed += dt;
            if (delayElapsed < delay) return;
            // Time beyond the delay goes into the tween: with a delay of 0.5, 0.4 already waited
            // and a step of 0.2, the position advances by 0.1.
            dt = delayElapsed - delay;
            delayElapsed = delay;
        }
        const double full = FullDuration();
        Goto(std::min(position + dt, full));
    }
    FinishRootWork();
}

void TweenCore::Complete() {
    if (killed || parent) return;
    if (_busy > 0) {
        _completePending = true;
        return;
    }
    {
        Busy busy(*this);
        // For an endless tween the position passed is infinite; toLoopEnd makes Goto work from the
        // present loop instead.
        if (!completed) Goto(FullDuration(), true);
    }
    FinishRootWork();
}

void TweenCore::Kill(bool complete) {
    if (killed || parent) return;
    if (complete && !completed) {
        if (_busy > 0) {
            // Inside this tween's own callback: complete once it returns (removal follows).
            _completePending = true;
            return;
        }
        Complete();
    }
    // After Complete this is usually a no-op, since the tween is already removed. It matters when
    // on-complete asked for a restart, which would otherwise keep the tween alive.
    KillNow(true);
}

void TweenCore::Restart(bool includeDelay) {
    if (killed || parent) return;
    if (_busy > 0) {
        _restartPending = true;
        _restartWithDelay = includeDelay;
        return;
    }
    {
        Busy busy(*this);
        // Rewind leaves started set, so Startup and on-start do not run a second time.
        Rewind();
        // Without the delay, it is marked as fully waited, so the next Step moves the value at
        // once.
        delayElapsed = includeDelay ? 0.0 : static_cast<double>(delay);
        playing = true;
    }
    FinishRootWork();
}

void TweenCore::Pause() {
    if (!killed && !parent) playing = false;
}

void TweenCore::Play() {
    if (!killed && !parent) playing = true;
}

// Controls asked for from inside this tween's callbacks run here, once they have returned;
// then a root that reached its end is removed.
void TweenCore::FinishRootWork() {
    if (killed || _busy > 0) return;
    // A restart wins over a completion requested during the same callbacks, whichever came first.
    if (_restartPending) {
        _restartPending = false;
        _completePending = false;
        Restart(_restartWithDelay);
        return;
    }
    if (_completePending) {
        _completePending = false;
        Complete();
        return;
    }
    if (completed) KillNow(true);
}

void TweenCore::KillNow(bool fireCallbacks) {
    if (killed) return;
    // Set before any callback runs, so a Kill from inside on-kill returns at once.
    killed = true;
    playing = false;
    Busy busy(*this);
    KillMembers(fireCallbacks);
    if (fireCallbacks) Invoke(onKill);
    manager = nullptr;
    // The guard above is still open, so the release comes when the outermost guard closes: at the
    // end of this call, or later if a callback of this core is on the stack.
    _releasePending = true;
}

// ---- movement

double TweenCore::Fraction(int loop, double loopTime) const {
    const double d = LoopDuration();
    double p = d > 0.0 ? std::clamp(loopTime / d, 0.0, 1.0) : 1.0;
    // Mirrored before easing, so an odd loop retraces the same curve: a quarter into loop 1
    // evaluates the ease at 0.75.
    if (loopType == LoopType::Yoyo && (loop & 1)) p = 1.0 - p;
    return ease.Apply(p);
}

void TweenCore::Goto(double pos, bool toLoopEnd) {
    if (killed) return;
    Busy busy(*this);
    if (!started) {
        started = true;
        Startup();
        if (killed || !Invoke(onStart)) return;
    }
    const int n = EffectiveLoops();
    const double d = LoopDuration();
    const double full = FullDuration();
    const int previousLoops = completedLoops;
    int loop = 0;
    double loopTime = 0.0;
    bool end = false;
    if (toLoopEnd && n < 0) {
        // Completing an endless tween: finish the loop it is in.
        loop = static_cast<int>(std::floor(position / d));
        loopTime = d;
        position = d * (loop + 1);
        completedLoops = loop + 1;
        end = true;
    } else if (n >= 0 && pos >= full - kEpsilon) {
        // The last loop's index, not the count, keeps yo-yo parity right: two loops end in loop 1,
        // back at the start value.
        loop = std::max(n - 1, 0);
        loopTime = d;
        position = full;
        completedLoops = n;
        end = true;
    } else {
        position = std::max(0.0, pos);
        // Position 5 with loops of 2 gives loop 2, loop time 1 and 2 completed loops.
        loop = d > 0.0 ? static_cast<int>(std::floor(position / d)) : 0;
        loopTime = position - loop * d;
        completedLoops = loop;
    }
    if (!end) completed = false;  // a sequence moved it back from its end
    Render(loop, loopTime);
    if (killed || !Invoke(onUpdate)) return;
    // Moving backwards lowers completedLoops and reports no steps.
    if (onStepComplete && completedLoops > previousLoops) {
        const int times = std::min(completedLoops - previousLoops, kMaxStepCallbacksPerFrame);
        for (int i = 0; i < times; ++i) {
            if (!Invoke(onStepComplete)) return;
        }
    }
    // Moving to the end again while already completed does not fire on-complete twice.
    if (end && !completed) {
        completed = true;
        if (!ReachedEnd()) return;
        Invoke(onComplete);
    }
}

void TweenCore::Rewind() {
    if (!started || killed) return;
    Busy busy(*this);
    position = 0.0;
    completedLoops = 0;
    completed = false;
    RewindSelf();
}

// ---- callbacks and release

bool TweenCore::Invoke(const Callback& cb) {
    // The result lets callers stop as soon as a callback has killed the tween. Exceptions end
    // here, so the remaining steps of Goto still run.
    if (!cb) return !killed;
    Busy busy(*this);
    try {
        cb();
    } catch (...) {
        Log::Exception(std::current_exception(), "tween callback");
    }
    return !killed;
}

// A closure may capture a handle to its own tween; dropping it breaks that ownership cycle. The
// id, target and timeline state stay for queries.
void TweenCore::ReleaseClosures() {
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    targetToken.reset();
    linkToken.reset();
    ease.curve.reset();
}

void TweenCore::ReleaseNow() {
    _releasePending = false;
    ReleaseClosures();
}

}  // namespace Platform::Tweening::detail
