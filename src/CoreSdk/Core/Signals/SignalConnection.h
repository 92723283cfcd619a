#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "CoreSdk/Core/Signals/Api/ISignalCallback.h"

namespace Marvek::Core::Signals {

// A subscription held by its owner and cancelled when the owner goes: a component keeps one as a
// member (`_hit = model.hit.On(*this, [this] { Flash(); });`) and never writes the Off. Assigning
// another subscription cancels the one held before. It does not keep the subscription alive.
class SignalConnection {
public:
    SignalConnection() = default;
    template <class C>
    requires std::is_base_of_v<Api::ISignalCallback, C> SignalConnection(const std::shared_ptr<C>& callback)
        : _callback(callback) {
        if (callback) callback->Watch();
    }
    SignalConnection(const SignalConnection&) = delete;
    SignalConnection& operator=(const SignalConnection&) = delete;
    SignalConnection(SignalConnection&& other) noexcept : _callback(std::move(other._callback)) {}
    SignalConnection& operator=(SignalConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _callback = std::move(other._callback);
        }
        return *this;
    }
    ~SignalConnection() { Disconnect(); }

    // True while the subscription is listed by a live signal.
    bool connected() const {
        auto cb = _callback.lock();
        return cb && cb->IsAddedToSignal();
    }

    void Disconnect() noexcept {
        if (auto cb = _callback.lock()) cb->Off();
        _callback.reset();
    }

private:
    std::weak_ptr<Api::ISignalCallback> _callback;
};

}  // namespace Marvek::Core::Signals
