#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>

#include "Platform/Async/Waits.h"

namespace Platform {

class RoutineScheduler;

namespace detail {
struct RoutineState;
}

// A frame-stepped routine: a coroutine that the RoutineScheduler advances in
// FramePhase::Routines. It does nothing until started (RoutineScheduler::Start or
// Component::StartCoroutine); the start runs its first step at once, up to its first wait.
// Each wait ends the step:
//   co_await NextFrame() / co_yield nullptr   the next frame
//   co_await WaitForSeconds(s)                s seconds of scaled game time
//   co_await WaitForSecondsRealtime(s)        s seconds of real time
//   co_await WaitUntil(pred) / WaitWhile(pred) checked now, then once per frame
// A routine can await nothing else: its frame may be destroyed at any wait (stop, owner gone),
// which an outside awaitable could not know about. An exception that escapes a step is
// reported on stderr and ends the routine.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    class WaitAwaiter {
    public:
        explicit WaitAwaiter(detail::PendingWait wait) : _wait(std::move(wait)) {}
        bool await_ready() const {
            return _wait.kind == detail::PendingWait::Kind::Condition &&
                   _wait.condition() == _wait.conditionUntil;
        }
        void await_suspend(Handle h) {
            _promise = &h.promise();
            _promise->wait = std::move(_wait);
        }
        void await_resume() const {
            if (_promise && _promise->waitError)
                std::rethrow_exception(std::exchange(_promise->waitError, nullptr));
        }

    private:
        detail::PendingWait _wait;
        promise_type* _promise = nullptr;
    };

    struct promise_type {
        detail::PendingWait wait;      // what the suspended routine waits for
        std::exception_ptr error;      // escaped the body
        std::exception_ptr waitError;  // thrown by a wait's condition; rethrown at its co_await

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(FrameWait w) { return Begin(w); }
        WaitAwaiter await_transform(TimeWait w) { return Begin(w); }
        WaitAwaiter await_transform(ConditionWait w) { return Begin(std::move(w)); }
        template <class A>
        void await_transform(A&&) = delete;  // only the waits above (see the class comment)

        WaitAwaiter yield_value(std::nullptr_t) { return Begin(FrameWait{}); }
        WaitAwaiter yield_value(FrameWait w) { return Begin(w); }
        WaitAwaiter yield_value(TimeWait w) { return Begin(w); }
        WaitAwaiter yield_value(ConditionWait w) { return Begin(std::move(w)); }

    private:
        template <class W>
        static WaitAwaiter Begin(W&& w) {
            return WaitAwaiter(detail::PendingWait::Begin(std::forward<W>(w), Engine::Current().time()));
        }
    };

    Routine(Routine&& other) noexcept : _h(std::exchange(other._h, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_h) _h.destroy();
            _h = std::exchange(other._h, {});
        }
        return *this;
    }
    ~Routine() {
        if (_h) _h.destroy();  // never started
    }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : _h(h) {}
    Handle Release() { return std::exchange(_h, {}); }

    Handle _h;
};

// Refers to a started routine. Copies refer to the same routine; a default handle refers to
// none. Safe to keep and query after the routine ended and after the engine is gone.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // False once the routine finished, failed or was stopped, and once its owner was destroyed
    // (or, for a per-object routine, its object switched off), even before the next frame.
    bool IsRunning() const;
    bool valid() const { return _state != nullptr; }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a._state == b._state; }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::RoutineState> _state;
};

}  // namespace Platform
