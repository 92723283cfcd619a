#pragma once

namespace Marvek::Core::Signals::Api {

// What every signal offers whatever its payload.
class ISignal {
public:
    virtual ~ISignal() = default;

    // Live subscriptions (those whose handler target still exists).
    virtual int count() const = 0;
    // Dispatches begun so far.
    virtual int dispatchCount() const = 0;
    virtual bool dispatchedAtLeastOnce() const = 0;
    virtual void OffAll() = 0;
};

}  // namespace Marvek::Core::Signals::Api
