#pragma once

#include <functional>

namespace Marvek::Core::Signals::Api {

// One subscription to a signal. Subscribers keep it (shared with the signal) to cancel a
// pending one-shot subscription later, or to give it a priority, a countdown or conditions.
class ISignalCallback {
public:
    using Predicate = std::function<bool()>;

    virtual ~ISignalCallback() = default;

    virtual int priority() const = 0;
    // Runs left: negative means unlimited, 0 means spent.
    virtual int countdown() const = 0;
    virtual bool IsAddedToSignal() const = 0;

    // Subscribe again; throws when already subscribed.
    virtual ISignalCallback& On() = 0;
    virtual ISignalCallback& Once() = 0;
    // Unsubscribe when subscribed; never throws, also safe after the signal is gone.
    virtual ISignalCallback& Off() = 0;
    // Runs only while every run condition answers true.
    virtual ISignalCallback& When(Predicate predicate) = 0;
    // Unsubscribes when every removal condition answers true: after its turn when `late`,
    // else before it.
    virtual ISignalCallback& OffWhen(Predicate predicate, bool late = true) = 0;
    virtual ISignalCallback& Priority(int value) = 0;
    virtual ISignalCallback& Countdown(int value) = 0;

    // Someone keeps a weak handle to this subscription (a SignalConnection): once dropped by its
    // signal, it is never reused for another subscription, so that the handle cannot reach one.
    void Watch() noexcept { _watched = true; }
    bool watched() const noexcept { return _watched; }

private:
    bool _watched = false;
};

}  // namespace Marvek::Core::Signals::Api
