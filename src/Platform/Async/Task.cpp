/*
 * Carries a task from its first suspension to its end. Waits become PendingWait entries parked
 * with the TaskScheduler, and the end of a body wakes the coroutine awaiting it. The promise lives
 * in the coroutine frame, while the shared TaskStateBase outlives that frame and carries status,
 * error and continuation to whoever still holds it.
 */
#include "Platform/Async/Task.h"

#include <stdexcept>

#include "Platform/Core/Log.h"

namespace Platform {
namespace detail {

void TaskStateBase::ReportUnobserved() {
    if (status != Status::Faulted || observed) return;
    observed = true;
    Log::Exception(error, "async task");
}

void TaskStateBase::ThrowUnlessSucceeded() {
    switch (status) {
        case Status::Succeeded:
            return;
        case Status::Faulted:
            observed = true;
            std::rethrow_exception(error);
        case Status::Running:
            throw std::logic_error("the task has not completed yet");
        case Status::Cancelled:
            throw std::logic_error("the task was cancelled at engine shutdown");
    }
}

void TaskStateBase::Chain(std::coroutine_handle<> awaiting) {
    if (continuation) throw std::logic_error("a task can be awaited by one coroutine at a time");
    continuation = awaiting;
}

void SchedulerAwaiter::await_suspend(std::coroutine_handle<> h) {
    // The awaiter sits in the suspended frame, so the address of _error stays valid until
    // resumption; Tick stores a throwing condition's exception there.
    Engine::Current().System<TaskScheduler>().Park(h, std::move(_wait), &_error);
}

TaskPromiseBase::TaskPromiseBase() {
    // A task made without an engine can still run and await finished tasks; it cannot wait
    // for frames.
    if (Engine::HasCurrent()) Engine::Current().System<TaskScheduler>().Link(*this);
}

TaskPromiseBase::~TaskPromiseBase() {
    if (_scheduler) _scheduler->Unlink(*this);
    // Finish sets the final status before destroying the frame, so Running here means the frame
    // was destroyed before its body ended.
    if (_state && _state->status == TaskStateBase::Status::Running) {
        _state->status = TaskStateBase::Status::Cancelled;
    }
}

SchedulerAwaiter TaskPromiseBase::await_transform(FrameWait wait) {
    return SchedulerAwaiter(PendingWait::Begin(wait, Engine::Current().time()));
}
SchedulerAwaiter TaskPromiseBase::await_transform(TimeWait wait) {
    return SchedulerAwaiter(PendingWait::Begin(wait, Engine::Current().time()));
}
SchedulerAwaiter TaskPromiseBase::await_transform(ConditionWait wait) {
    return SchedulerAwaiter(PendingWait::Begin(std::move(wait), Engine::Current().time()));
}

std::coroutine_handle<> TaskPromiseBase::Finish(TaskPromiseBase& promise,
                                                std::coroutine_handle<> frame) noexcept {
    // Everything needed after the frame is gone is copied out first.
    std::shared_ptr<TaskStateBase> state = promise._state;
    // Must precede destroy(), or the promise destructor would mark a finished task as Cancelled.
    state->status = state->error ? TaskStateBase::Status::Faulted : TaskStateBase::Status::Succeeded;
    const std::coroutine_handle<> next = std::exchange(state->continuation, {});
    frame.destroy();
    // Returning the handle resumes the awaiter without nesting a resume() call, so long chains of
    // tasks don't grow the stack. The awaiter rethrows any error, so nothing is reported here.
    if (next) return next;
    if (!state->handleHeld) state->ReportUnobserved();
    return std::noop_coroutine();
}

}  // namespace detail

detail::SchedulerAwaiter operator co_await(const std::shared_ptr<SceneLoadOperation>& operation) {
    if (!operation) throw std::invalid_argument("cannot await a null scene load operation");
    // The lambda's copy of the shared pointer keeps the operation alive while the wait is parked.
    ConditionWait done{[operation] { return operation->isDone(); }, true};
    return detail::SchedulerAwaiter(detail::PendingWait::Begin(std::move(done), Engine::Current().time()));
}

}  // namespace Platform
