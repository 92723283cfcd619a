#pragma once

#include "CoreSdk/Core/Signals/ABaseSignal.h"

namespace Marvek::Core::Signals {

// A signal with zero to three payload values. Dispatch calls the subscribed handlers at once,
// before it returns:
// - handlers run in the order the list had when the dispatch began, so one subscribed during
//   the dispatch first runs on the next (a nested dispatch is a next one), and one removed before
//   its turn is skipped; order changes made meanwhile apply when the outermost dispatch ends;
// - a countdown drops only after its handler returned, and spent subscriptions are swept at
//   the end of a completed dispatch;
// - a handler's exception leaves Dispatch at once (no sweep, its countdown untouched);
// - dispatching allocates nothing: the list is iterated in place.
// Relay another signal by subscribing its Dispatch: Handler(&other, &ASignal<...>::Dispatch).
template <class... Args>
class ASignal : public ABaseSignal<Args...> {
    static_assert(sizeof...(Args) <= 3, "a signal carries at most three payload values");

public:
    // The payload is captured once and passed unchanged to every handler.
    void Dispatch(Args... values) { this->DispatchWith(values...); }

protected:
    ASignal() = default;
    explicit ASignal(Platform::BlockPool* pool) : ABaseSignal<Args...>(pool) {}
};

}  // namespace Marvek::Core::Signals
