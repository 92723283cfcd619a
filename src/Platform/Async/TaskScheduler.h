#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <vector>

#include "Platform/Async/Waits.h"
#include "Platform/Core/Engine.h"

namespace Platform {

namespace detail {
class TaskPromiseBase;
}

// Resumes suspended tasks on the main loop, at the start of each frame (after scene loads have
// advanced), in the order they suspended. It also knows every live task frame, so that engine
// shutdown can destroy the ones still suspended: no coroutine frame outlives its engine.
// Obtained with Engine::Current().System<TaskScheduler>().
class TaskScheduler final : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Continuations;

    TaskScheduler() = default;
    ~TaskScheduler() override;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    void Tick() override;
    // Destroys every task frame still alive (suspended) without resuming it.
    void Shutdown() override;

    // Resumes `h` in a later frame once `wait` is over. A condition that throws resumes it with
    // the exception stored in `*error` (the awaiter rethrows it).
    void Park(std::coroutine_handle<> h, detail::PendingWait wait, std::exception_ptr* error);

    std::size_t liveTaskCount() const { return _liveCount; }
    std::size_t waitingCount() const { return _parked.size(); }

private:
    friend class detail::TaskPromiseBase;

    struct Parked {
        std::coroutine_handle<> handle;
        detail::PendingWait wait;
        std::exception_ptr* error = nullptr;
    };

    void Link(detail::TaskPromiseBase& frame);
    void Unlink(detail::TaskPromiseBase& frame);

    std::vector<Parked> _parked;
    detail::TaskPromiseBase* _first = nullptr;  // live task frames, oldest first
    detail::TaskPromiseBase* _last = nullptr;
    std::size_t _liveCount = 0;
    bool _shutDown = false;
};

}  // namespace Platform
