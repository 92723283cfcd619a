#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "Platform/Core/InlineFunction.h"
#include "Platform/Core/Object.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/Tweening/TweenId.h"

namespace Platform {
class SceneObject;
}

namespace Platform::Tweening {

class TweenManager;

// How a tween with more than one loop repeats: from the start again, back and forth, or
// from where the last loop ended (each loop adds the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// Inline room for closures holding a Ref or a shared_ptr: starting a tween allocates nothing once
// the engine's block pool is warm.
using Callback = InlineFunction<void()>;

namespace detail {

class SequenceCore;

// The ease of one tween: a named ease with its shape parameters, or an authored curve.
struct EaseSetting {
    Ease ease = Ease::OutQuad;
    float overshoot = std::numeric_limits<float>::quiet_NaN();  // NaN: the family's default
    float period = 0.f;
    std::shared_ptr<const EaseFunction> curve;

    double Apply(double t) const;
};

// The state machine shared by every tween, sequence and delayed call. Handles (Tween,
// Tweener<T>, Sequence) point at one through shared ownership, so a handle never dangles;
// once killed, a core drops every closure it holds and only answers queries.
//
// Time: `position` runs from 0 to the full duration (every loop, the start delay excluded).
// A root core is stepped by the manager; a member of a sequence is moved by its sequence and
// follows the sequence's clock alone.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    explicit TweenCore(bool sequence) : _isSequence(sequence) {}
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings
    TweenId id;
    ObjectId target;
    std::shared_ptr<LifeToken> targetToken;  // the tween is killed once its target is destroyed
    ObjectId link;
    std::shared_ptr<LifeToken> linkToken;
    float delay = 0.f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    EaseSetting ease;
    bool unscaled = false;
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- relations
    TweenManager* manager = nullptr;  // cleared when killed; the manager outlives every live core
    SequenceCore* parent = nullptr;   // set while a member; a sequence clears it when it lets go

    // ---- state
    bool started = false;  // start values taken and on-start fired
    bool playing = true;   // not paused
    bool completed = false;
    bool killed = false;
    bool stepped = false;  // advanced by the manager at least once
    double delayElapsed = 0.0;
    double position = 0.0;
    int completedLoops = 0;
    std::uint32_t seed = 0;  // for tweens that draw random numbers (shakes)

    bool isSequence() const { return _isSequence; }
    virtual double LoopDuration() const = 0;
    // Loops as they run: 0 reads as 1, and "forever" of a zero-length loop as once.
    int EffectiveLoops() const;
    double FullDuration() const;
    double LoopElapsed() const;
    // Paused here or in an enclosing sequence counts as not playing.
    bool IsPlaying() const;

    // ---- configuration (ignored once killed; members keep what their sequence fixed)
    void ConfigureId(TweenId value);
    void ConfigureTarget(const Object* object);
    void ConfigureLink(SceneObject& object);
    void ConfigureDelay(float seconds);
    void ConfigureLoops(int count, LoopType type);
    void ConfigureUnscaled(bool value);

    // ---- control of a root (a member is controlled through its sequence only)
    void Step(double dt);
    void Complete();
    void Kill(bool complete);
    void Restart(bool includeDelay);
    void Pause();
    void Play();

    // ---- internal
    // Removes this tween and its members; fires on-kill (members first) when asked.
    void KillNow(bool fireCallbacks);
    // Moves to a timeline position, running start, update, step and completion callbacks.
    void Goto(double pos, bool toLoopEnd = false);
    // Back to the start values without callbacks (loops of an enclosing sequence, restarts).
    void Rewind();

protected:
    virtual void Startup() {}
    virtual void Render(int loop, double loopTime) = 0;
    virtual void RewindSelf() { Render(0, 0.0); }
    // Runs when the end is reached, before on-complete; answers whether the tween still lives.
    virtual bool ReachedEnd() { return !killed; }
    virtual void KillMembers(bool /*fireCallbacks*/) {}
    virtual void ReleaseClosures();

    // The eased fraction at a loop position (yo-yo loops run backwards on odd loops).
    double Fraction(int loop, double loopTime) const;
    // Runs a callback, containing its exceptions; answers whether this tween still lives.
    bool Invoke(const Callback& cb);

    // Marks user code running on this core: closures are only released once it returns.
    struct Busy {
        explicit Busy(TweenCore& c) : core(c) { ++core._busy; }
        ~Busy() {
            if (--core._busy == 0 && core._releasePending) core.ReleaseNow();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        TweenCore& core;
    };

private:
    void ReleaseNow();
    void FinishRootWork();

    bool _isSequence;
    int _busy = 0;
    bool _releasePending = false;
    bool _completePending = false;
    bool _restartPending = false;
    bool _restartWithDelay = true;
};

}  // namespace detail
}  // namespace Platform::Tweening
