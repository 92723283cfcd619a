/*
 * Starts, steps and ends routines, whose states sit in one list in start order. A coroutine runs
 * its first step as it is started, while plain steps wait for a later frame's Tick. Ending a
 * routine empties its state of frame and steps, and the sweep at the end of Tick then drops the
 * state from the list. Handles share the state, so they can still ask about a routine whose body
 * is gone. After Shutdown a start gives back a routine that has already ended.
 */
#include "Platform/Routines/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"

namespace Platform {

namespace detail {
bool RoutineState::Live() const {
    if (!HasBody() || stopped) return false;
    if (owner.destroyed()) return false;
    if (component.destroyed()) return false;
    // Compares epochs instead of asking whether the component is active now: a routine started at
    // epoch 3 is dead once the component reads 4, even if it is active again by then.
    if (Component* c = component.get(); c && c->activationEpoch() != epoch) return false;
    return true;
}
}  // namespace detail

bool RoutineHandle::IsRunning() const {
    return _state && _state->Live();
}

RoutineScheduler::~RoutineScheduler() {
    Shutdown();
}

RoutineHandle RoutineScheduler::Start(Routine routine) {
    return Begin(std::make_shared<detail::RoutineState>(), std::move(routine));
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::string tag) {
    auto state = std::make_shared<detail::RoutineState>();
    state->tag = std::move(tag);
    return Begin(std::move(state), std::move(routine));
}

RoutineHandle RoutineScheduler::Start(Routine routine, Object& owner, std::string tag) {
    auto state = std::make_shared<detail::RoutineState>();
    state->owner = Ref<Object>(owner);
    state->tag = std::move(tag);
    return Begin(std::move(state), std::move(routine));
}

RoutineHandle RoutineScheduler::StartOn(Component& component, Routine routine) {
    if (!routine._h) throw std::invalid_argument("StartCoroutine needs a routine that was not started yet");
    // A refused routine still owns its frame, which the parameter's destructor frees without
    // running the body.
    if (!component.alive() || !component.sceneObject().activeInHierarchy()) {
        Log::Error("cannot start a routine on '" + component.sceneObject().name() + "' (" +
                   component.GetType().name() + "): the object is switched off");
        return RoutineHandle();
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->component = Ref<Component>(component);
    state->epoch = component.activationEpoch();
    return Begin(std::move(state), std::move(routine));
}

RoutineHandle RoutineScheduler::StartSteps(std::unique_ptr<RoutineSteps> steps, Object& owner) {
    return StartSteps(std::move(steps), owner, RoutineHandle());
}

RoutineHandle RoutineScheduler::StartSteps(std::unique_ptr<RoutineSteps> steps, Object& owner,
                                           RoutineHandle ended) {
    if (!steps) throw std::invalid_argument("StartSteps needs its steps");
    // The handle must be moved in for the state to be reused, as a copy left with the caller makes
    // the count 2. So does the list, until Tick's sweep has dropped the ended state. Steps kept in
    // the state must be taken out with TakeKeptSteps beforehand, because the reset below destroys
    // them.
    std::shared_ptr<detail::RoutineState> state = std::move(ended._state);
    // Only a state the list and every other handle let go of: a handle kept elsewhere must go on
    // reading the ended routine.
    if (state && state.use_count() == 1 && !state->HasBody()) {
        *state = detail::RoutineState();
    } else {
        state = std::make_shared<detail::RoutineState>();
    }
    state->owner = Ref<Object>(owner);
    state->steps = std::move(steps);
    // Tick steps only when the frame count is greater than this, so steps started in frame 10
    // first run in frame 11.
    state->stepFrame = Engine::Current().time().frameCount;
    // Asked only after the body is set, since a state without one never counts as live.
    if (_shutDown || !state->Live()) {
        Destroy(*state);
        return RoutineHandle(std::move(state));
    }
    _routines.push_back(state);
    return RoutineHandle(std::move(state));
}

RoutineHandle RoutineScheduler::Begin(std::shared_ptr<detail::RoutineState> state, Routine routine) {
    if (!routine._h) throw std::invalid_argument("Start needs a routine that was not started yet");
    // Takes the frame away from the Routine, whose destructor would otherwise destroy it a second
    // time.
    state->frame = routine.Release();
    if (_shutDown || !state->Live()) {
        Destroy(*state);
        return RoutineHandle(std::move(state));
    }
    // Listed before the first step, so that a StopAll made inside that step finds it, and routines
    // started there come after it.
    _routines.push_back(state);
    Step(*state);
    return RoutineHandle(std::move(state));
}

void RoutineScheduler::Step(detail::RoutineState& state) {
    // While this is set, StopState only marks the routine: a frame must not be destroyed while it
    // runs. The destruction follows below, once resume has returned.
    state.executing = true;
    state.frame.resume();
    state.executing = false;
    if (state.frame.done()) {
        // Copied out first, because the promise that holds it is freed with the frame.
        const std::exception_ptr error = state.frame.promise().error;
        Destroy(state);
        if (error) Log::Exception(error, "routine");
    } else if (!state.Live()) {
        Destroy(state);  // stopped, or its owner went, during the step
    }
}

void RoutineScheduler::StepPlain(detail::RoutineState& state, long frame) {
    state.executing = true;
    bool more = false;
    std::exception_ptr error;
    try {
        // A throw leaves more at false, so a failed step ends the routine just as a finished one
        // does.
        more = state.steps->Step();
    } catch (...) {
        error = std::current_exception();
    }
    state.executing = false;
    state.stepFrame = frame;
    if (!more || !state.Live()) Destroy(state);
    if (error) Log::Exception(error, "routine");
}

void RoutineScheduler::Destroy(detail::RoutineState& state) {
    // The handle is emptied before the frame is destroyed, so a stop made by one of its
    // destructors finds nothing left to destroy.
    if (Routine::Handle frame = std::exchange(state.frame, {})) frame.destroy();
    // Moved out first: its destructors may start or stop routines.
    if (std::unique_ptr<RoutineSteps> steps = std::move(state.steps)) {
        if (steps->Keep()) {
            // Kept steps do not count as a body, so the routine still reads as ended.
            state.kept = std::move(steps);
        } else {
            steps.reset();
        }
    }
}

std::unique_ptr<RoutineSteps> RoutineScheduler::TakeKeptSteps(RoutineHandle& ended) {
    const std::shared_ptr<detail::RoutineState>& state = ended._state;
    // A count of 1 means that only this handle is left. The handle keeps its state, ready to be
    // moved into StartSteps.
    if (!state || state.use_count() != 1 || state->HasBody()) return nullptr;
    return std::move(state->kept);
}

RoutineHandle RoutineScheduler::Kept(std::unique_ptr<RoutineSteps> steps) {
    auto state = std::make_shared<detail::RoutineState>();
    // The state never enters the list, so its count is 1 from the start and both TakeKeptSteps and
    // StartSteps can use it at once.
    state->kept = std::move(steps);
    return RoutineHandle(std::move(state));
}

void RoutineScheduler::StopState(detail::RoutineState& state) {
    // Makes Live false immediately, even for a routine whose step is still running.
    state.stopped = true;
    if (!state.executing) Destroy(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle._state) StopState(*handle._state);
}

template <class Pred>
void RoutineScheduler::StopIf(Pred pred) {
    // A snapshot: destroying a frame runs destructors that may start or stop routines.
    const auto routines = _routines;
    for (const auto& s : routines) {
        // The body is checked at each turn, as stopping an earlier routine may have ended this
        // one. Routines started by those destructors are not in the snapshot and go on running.
        if (s->HasBody() && pred(*s)) StopState(*s);
    }
}

void RoutineScheduler::StopAllOwnedBy(const Object& owner) {
    const ObjectId id = owner.instanceId();
    // StartOn sets only the component and the owned starts set only the owner, so both are
    // compared.
    StopIf([id](const detail::RoutineState& s) { return s.owner.id() == id || s.component.id() == id; });
}

void RoutineScheduler::StopOn(const Component& component, const RoutineHandle& handle) {
    if (handle._state && handle._state->component.id() == component.instanceId()) StopState(*handle._state);
}

void RoutineScheduler::StopAllOn(const Component& component) {
    const ObjectId id = component.instanceId();
    StopIf([id](const detail::RoutineState& s) { return s.component.id() == id; });
}

void RoutineScheduler::StopAllWithTag(const std::string& tag) {
    if (tag.empty()) return;
    StopIf([&tag](const detail::RoutineState& s) { return s.tag == tag; });
}

void RoutineScheduler::StopAll() {
    StopIf([](const detail::RoutineState&) { return true; });
}

std::size_t RoutineScheduler::runningCount() const {
    // The list's size would be too high, as ended routines stay in it until the next sweep.
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return s->Live(); }));
}

void RoutineScheduler::Tick() {
    if (_shutDown) return;
    const FrameTime& now = Engine::Current().time();
    const std::size_t count = _routines.size();  // those started during the pass wait a frame
    // Each routine's state, its steps and what they read lie apart on the heap: with thousands
    // of routines every one is a cache miss, so they are fetched in stages a few routines ahead
    // (each stage reads only what the stage before fetched).
    constexpr std::size_t kNearAhead = 2;
    constexpr std::size_t kStepsAhead = 2 * kNearAhead;
    constexpr std::size_t kBodyAhead = 2 * kStepsAhead;
    // The distances come to 2, 4, 8 and 16. The state at index 16 is fetched at i = 0, its body at
    // i = 8, what its steps ask for at i = 12 and i = 14, and it is stepped at i = 16.
    constexpr std::size_t kStateAhead = 2 * kBodyAhead;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kStateAhead < count) __builtin_prefetch(_routines[i + kStateAhead].get());
        if (i + kBodyAhead < count) {
            const detail::RoutineState& ahead = *_routines[i + kBodyAhead];
            if (ahead.steps) {
                const char* bytes = reinterpret_cast<const char*>(ahead.steps.get());
                __builtin_prefetch(bytes);
                __builtin_prefetch(bytes + 64);  // steps of a few words more than a line
            } else if (ahead.frame) {
                __builtin_prefetch(ahead.frame.address());
            }
        }
        if (i + kStepsAhead < count) {
            if (const RoutineSteps* steps = _routines[i + kStepsAhead]->steps.get()) steps->Prefetch();
        }
        if (i + kNearAhead < count) {
            if (const RoutineSteps* steps = _routines[i + kNearAhead]->steps.get()) steps->PrefetchNear();
        }
        // The list holds the state until the erase below (a routine started in the pass only
        // appends), so the pass needs no reference of its own.
        detail::RoutineState& state = *_routines[i];
        // Resuming a coroutine that is already running is undefined, so one still inside its step
        // is passed over.
        if (!state.HasBody() || state.executing) continue;
        // A destroyed owner or a changed epoch by itself only makes Live false; the body is freed
        // here.
        if (!state.Live()) {
            Destroy(state);
            continue;
        }
        if (state.steps) {
            if (now.frameCount > state.stepFrame) StepPlain(state, now.frameCount);
            continue;
        }
        const detail::PendingWait& wait = state.frame.promise().wait;
        bool ready = false;
        if (wait.kind == detail::PendingWait::Kind::Frame) {
            ready = now.frameCount > wait.frame;  // the common wait, without the call
        } else {
            try {
                ready = wait.Ready(now);
            } catch (...) {
                // The routine is resumed to receive the error: its co_await rethrows it, so the
                // body can catch it or end by it.
                state.frame.promise().waitError = std::current_exception();
                ready = true;
            }
        }
        if (ready) Step(state);
    }
    // Only the list's reference goes; a handle held elsewhere keeps the state.
    std::erase_if(_routines, [](const auto& s) { return !s->HasBody(); });
}

void RoutineScheduler::Shutdown() {
    // Set before anything is destroyed, so a routine started by a destructor below is ended at
    // once instead of joining the list.
    _shutDown = true;
    while (!_routines.empty()) {
        auto routines = std::move(_routines);
        _routines.clear();
        for (auto& s : routines) {
            s->stopped = true;
            Destroy(*s);
        }
    }
}

}  // namespace Platform
