#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"

namespace Platform {

// A routine kept as plain state rather than a coroutine frame, for the many routines of one kind
// that wait one frame between steps (a walker's move): no frame to allocate and resume, and its
// state in one small object. Started with RoutineScheduler::StartSteps, it takes its place in the
// start order as any routine does.
class RoutineSteps {
public:
    virtual ~RoutineSteps() = default;
    // One frame's step; false ends the routine. A throw ends it too and is reported.
    virtual bool Step() = 0;
    // Asks for the memory its next step reads (a hint: it may do nothing, and must not change
    // anything). The scheduler calls it a few routines ahead of the step, and PrefetchNear a
    // couple of routines ahead, once what Prefetch asked for has had time to arrive.
    virtual void Prefetch() const {}
    virtual void PrefetchNear() const {}
    // At the routine's end, instead of destroying the steps: true keeps them with the ended
    // routine's state (having let go of everything they hold), for TakeKeptSteps.
    virtual bool Keep() { return false; }
};

namespace detail {
// What each pass reads comes first, on a line of its own: a routine of plain steps reads the
// fields up to the component's token and no further (it has none), one cache line; the tag last.
struct alignas(64) RoutineState {
    std::unique_ptr<RoutineSteps> steps;  // instead of a frame; null once it ended
    Routine::Handle frame;                // null once it ended
    long stepFrame = 0;                   // the frame of its last step
    unsigned epoch = 0;
    bool stopped = false;
    bool executing = false;  // inside its step: a stop then ends it at its next wait
    Ref<Object> owner;
    Ref<Component> component;  // a per-object routine: stops at the component's next switch-off
    std::string tag;
    std::unique_ptr<RoutineSteps> kept;  // the ended steps, kept for reuse (RoutineSteps::Keep)

    bool Live() const;
    bool HasBody() const { return frame || steps; }
};
}  // namespace detail

// Steps frame-stepped routines once per frame in FramePhase::Routines, in start order; a routine
// started during that pass has its next step in the next frame. It serves both the global
// routines (with optional owner and tag) and the per-object routines of components
// (Component::StartCoroutine). Obtained with Engine::Current().System<RoutineScheduler>().
class RoutineScheduler final : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Routines;

    RoutineScheduler() = default;
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now. The owner's destruction stops the routine; the tag is for
    // StopAllWithTag (empty: none). Throws std::invalid_argument for an empty (moved-from)
    // routine.
    RoutineHandle Start(Routine routine);
    RoutineHandle Start(Routine routine, std::string tag);
    RoutineHandle Start(Routine routine, Object& owner, std::string tag = {});
    // A per-object routine of `component`: it stops when the component's object is switched off
    // or the component destroyed, and does not come back on re-activation. On a switched-off
    // object it is refused with an error and answers an empty handle.
    RoutineHandle StartOn(Component& component, Routine routine);
    // A routine of plain steps owned by `owner`: its first step runs in the next frame's pass,
    // as that of a routine whose first step waits a frame. Throws std::invalid_argument for null.
    RoutineHandle StartSteps(std::unique_ptr<RoutineSteps> steps, Object& owner);
    // The same, reusing the state of `ended` (an ended routine's handle) when nothing else refers
    // to it any more: a walker starting walk after walk allocates no state for each.
    RoutineHandle StartSteps(std::unique_ptr<RoutineSteps> steps, Object& owner, RoutineHandle ended);
    // The steps an ended routine kept, when nothing but `ended` refers to its state any more
    // (else null): its starter resets them for its next routine instead of making new ones.
    static std::unique_ptr<RoutineSteps> TakeKeptSteps(RoutineHandle& ended);
    // The handle of an ended routine that kept `steps` (already let go by their Keep), made
    // ahead of a start that is to reuse a state and steps: a walk warmed at a level's start.
    static RoutineHandle Kept(std::unique_ptr<RoutineSteps> steps);

    bool IsRunning(const RoutineHandle& handle) const { return handle.IsRunning(); }
    // Stops it before its next step; from inside its own step, the step runs on to its next wait.
    void Stop(const RoutineHandle& handle);
    // Every routine owned by `owner` (its per-object routines included).
    void StopAllOwnedBy(const Object& owner);
    // `handle` only when it is a per-object routine of `component`.
    void StopOn(const Component& component, const RoutineHandle& handle);
    // The per-object routines of `component` only.
    void StopAllOn(const Component& component);
    // Every routine started with this tag; an empty tag matches none.
    void StopAllWithTag(const std::string& tag);
    void StopAll();
    std::size_t runningCount() const;

    void Tick() override;
    // Destroys every routine frame without resuming it.
    void Shutdown() override;

private:
    RoutineHandle Begin(std::shared_ptr<detail::RoutineState> state, Routine routine);
    void Step(detail::RoutineState& state);
    void StepPlain(detail::RoutineState& state, long frame);
    static void Destroy(detail::RoutineState& state);
    static void StopState(detail::RoutineState& state);
    template <class Pred>
    void StopIf(Pred pred);

    std::vector<std::shared_ptr<detail::RoutineState>> _routines;  // in start order
    bool _shutDown = false;
};

}  // namespace Platform
