#include "Platform/Async/TaskScheduler.h"

#include "Platform/Async/Task.h"
#include "Platform/Core/Log.h"

namespace Platform {

TaskScheduler::~TaskScheduler() {
    Shutdown();
}

void TaskScheduler::Link(detail::TaskPromiseBase& frame) {
    frame._scheduler = this;
    frame._prev = _last;
    frame._next = nullptr;
    if (_last) {
        _last->_next = &frame;
    } else {
        _first = &frame;
    }
    _last = &frame;
    ++_liveCount;
}

void TaskScheduler::Unlink(detail::TaskPromiseBase& frame) {
    if (frame._prev) {
        frame._prev->_next = frame._next;
    } else {
        _first = frame._next;
    }
    if (frame._next) {
        frame._next->_prev = frame._prev;
    } else {
        _last = frame._prev;
    }
    frame._prev = frame._next = nullptr;
    frame._scheduler = nullptr;
    --_liveCount;
}

void TaskScheduler::Park(std::coroutine_handle<> h, detail::PendingWait wait, std::exception_ptr* error) {
    _parked.push_back(Parked{h, std::move(wait), error});
}

void TaskScheduler::Tick() {
    if (_shutDown) return;
    const FrameTime& now = Engine::Current().time();
    std::vector<Parked> due = std::move(_parked);
    _parked.clear();
    std::vector<Parked> kept;
    kept.reserve(due.size());
    for (Parked& p : due) {
        bool ready = false;
        try {
            ready = p.wait.Ready(now);
        } catch (...) {
            *p.error = std::current_exception();  // the awaiter rethrows it inside the task
            ready = true;
        }
        if (!ready) {
            kept.push_back(std::move(p));
            continue;
        }
        try {
            p.handle.resume();
        } catch (...) {
            Log::Exception(std::current_exception(), "async task");
        }
    }
    // Tasks that suspended during this tick queue up behind the ones still waiting.
    for (Parked& p : _parked) kept.push_back(std::move(p));
    _parked = std::move(kept);
}

void TaskScheduler::Shutdown() {
    _shutDown = true;
    _parked.clear();
    // Newest first, so a task goes before the task that started it. Destroying a frame may
    // start (and suspend) new tasks; those are linked too and go in the same loop.
    while (_last) {
        detail::TaskPromiseBase& frame = *_last;
        const std::coroutine_handle<> h = frame._frame;
        Unlink(frame);
        h.destroy();
    }
    _parked.clear();
}

}  // namespace Platform
