#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "Platform/Async/TaskScheduler.h"
#include "Platform/Async/Waits.h"
#include "Platform/Core/Scene.h"

namespace Platform {

template <class T = void>
class Task;

namespace detail {

// What a task leaves behind: it outlives the coroutine frame (which goes as soon as the body
// ends) for as long as a Task handle or an awaiter holds it.
struct TaskStateBase {
    enum class Status { Running, Succeeded, Faulted, Cancelled };

    Status status = Status::Running;
    std::exception_ptr error;
    std::coroutine_handle<> continuation;  // the one coroutine awaiting this task
    bool handleHeld = true;                // a Task handle still refers to it
    bool observed = false;                 // the error reached an awaiter, Result() or the log

    bool done() const { return status == Status::Succeeded || status == Status::Faulted; }
    // Reports a failure that nobody can see any more on stderr, at most once.
    void ReportUnobserved();
    // Rethrows the stored error (it then counts as seen); std::logic_error for a task that has
    // not finished.
    void ThrowUnlessSucceeded();
    // Makes `awaiting` the continuation; a second awaiter is a std::logic_error.
    void Chain(std::coroutine_handle<> awaiting);
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Suspends a task on the TaskScheduler until a wait is over.
class SchedulerAwaiter {
public:
    explicit SchedulerAwaiter(PendingWait wait) : _wait(std::move(wait)) {}
    bool await_ready() const {
        return _wait.kind == PendingWait::Kind::Condition && _wait.condition() == _wait.conditionUntil;
    }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const {
        if (_error) std::rethrow_exception(_error);
    }

private:
    PendingWait _wait;
    std::exception_ptr _error;
};

// Awaits another task. A finished task continues the awaiter at once; an unfinished one resumes
// it synchronously from inside its own completion, so no frame passes in between.
template <class T, bool kTakeValue>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}
    bool await_ready() const noexcept { return _state->done(); }
    void await_suspend(std::coroutine_handle<> h) { _state->Chain(h); }
    decltype(auto) await_resume() {
        _state->ThrowUnlessSucceeded();
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (kTakeValue) {
            return T(std::move(*_state->value));
        } else {
            return static_cast<T&>(*_state->value);
        }
    }

private:
    std::shared_ptr<TaskState<T>> _state;
};

// Base of every task promise: the body starts at once, the frame is known to the scheduler
// while it lives and destroys itself when the body ends.
class TaskPromiseBase {
public:
    TaskPromiseBase();
    ~TaskPromiseBase();
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            return Finish(h.promise(), h);
        }
        void await_resume() const noexcept {}
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { _state->error = std::current_exception(); }

    // Wait descriptors become scheduler waits; every other awaitable (a Task, a scene load)
    // passes through unchanged.
    SchedulerAwaiter await_transform(FrameWait wait);
    SchedulerAwaiter await_transform(TimeWait wait);
    SchedulerAwaiter await_transform(ConditionWait wait);
    template <class A>
    A&& await_transform(A&& awaitable) noexcept {
        return std::forward<A>(awaitable);
    }

protected:
    void Attach(std::coroutine_handle<> frame, std::shared_ptr<TaskStateBase> state) {
        _frame = frame;
        _state = std::move(state);
    }
    TaskStateBase& state() const { return *_state; }

private:
    friend class ::Platform::TaskScheduler;

    static std::coroutine_handle<> Finish(TaskPromiseBase& promise, std::coroutine_handle<> frame) noexcept;

    std::shared_ptr<TaskStateBase> _state;
    std::coroutine_handle<> _frame;
    TaskScheduler* _scheduler = nullptr;  // set while linked; it destroys us before it goes
    TaskPromiseBase* _prev = nullptr;
    TaskPromiseBase* _next = nullptr;
};

template <class T>
class TaskPromise final : public TaskPromiseBase {
public:
    Task<T> get_return_object();
    template <class U = T>
    void return_value(U&& value) {
        static_cast<TaskState<T>&>(state()).value.emplace(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase {
public:
    Task<void> get_return_object();
    void return_void() const noexcept {}
};

}  // namespace detail

// An asynchronous task: a C++20 coroutine resumed on the main loop (see docs/ARCHITECTURE.md).
// It starts at once and runs synchronously until its first suspension. Inside it:
//   co_await Yield() / NextFrame()   resumes in the next frame's Continuations phase
//   co_await WaitMs(n)               resumes once n ms of real time have passed
//   co_await WaitUntil(pred)         checks pred now, then once per frame
//   co_await otherTask               continues at once if it is done, else synchronously when it
//                                    completes (no extra frame); its exception is rethrown here
//   co_await sceneLoadOperation      resumes in the frame the load reports done
// A failure nobody awaits or reads (the handle dropped or Forget()) is reported once on stderr
// through Log::Exception and goes no further. The handle is move-only; dropping it does not stop
// the task. Tasks still suspended when the engine shuts down are destroyed, never resumed.
template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Status = detail::TaskStateBase::Status;

    Task() = default;
    Task(Task&& other) noexcept : _state(std::move(other._state)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _state = std::move(other._state);
        }
        return *this;
    }
    ~Task() { Release(); }

    // False for a default-constructed, moved-from or forgotten handle.
    bool valid() const { return _state != nullptr; }
    // Finished, with a result or an error.
    bool IsCompleted() const { return _state && _state->done(); }
    bool IsFaulted() const { return _state && _state->status == Status::Faulted; }
    // Destroyed at engine shutdown before it finished.
    bool IsCancelled() const { return _state && _state->status == Status::Cancelled; }

    // The result; rethrows the task's exception, and throws std::logic_error while it runs.
    std::add_lvalue_reference_t<T> Result() const {
        Require().ThrowUnlessSucceeded();
        if constexpr (!std::is_void_v<T>) return *_state->value;
    }

    // Lets the task run on unattended; a failure is then reported on stderr.
    void Forget() { Release(); }

    auto operator co_await() & { return detail::TaskAwaiter<T, false>(RequireShared()); }
    auto operator co_await() && { return detail::TaskAwaiter<T, true>(RequireShared()); }

private:
    friend class detail::TaskPromise<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    detail::TaskState<T>& Require() const { return *RequireShared(); }
    const std::shared_ptr<detail::TaskState<T>>& RequireShared() const {
        if (!_state) throw std::logic_error("the task handle is empty");
        return _state;
    }
    void Release() {
        if (auto state = std::exchange(_state, nullptr)) {
            state->handleHeld = false;
            state->ReportUnobserved();
        }
    }

    std::shared_ptr<detail::TaskState<T>> _state;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    auto s = std::make_shared<TaskState<T>>();
    Attach(std::coroutine_handle<TaskPromise>::from_promise(*this), s);
    return Task<T>(std::move(s));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    auto s = std::make_shared<TaskState<void>>();
    Attach(std::coroutine_handle<TaskPromise>::from_promise(*this), s);
    return Task<void>(std::move(s));
}
}  // namespace detail

// Awaits an asynchronous scene load (SceneManager::LoadSceneAsync) until it reports done. A
// null operation is a std::invalid_argument.
detail::SchedulerAwaiter operator co_await(const std::shared_ptr<SceneLoadOperation>& operation);

}  // namespace Platform
