#pragma once

#include "CoreSdk/Core/Signals/ASignal.h"

namespace Marvek::Core::Signals {

// The signal components expose, as a member named after its event: TheSignal<> carries no
// payload, TheSignal<T> one value, TheSignal<T1, T2> two.
template <class... Args>
class TheSignal final : public ASignal<Args...> {
    static_assert(sizeof...(Args) <= 2, "TheSignal carries at most two payload values");

public:
    TheSignal() = default;
    // With its list in `pool` (see ABaseSignal).
    explicit TheSignal(Platform::BlockPool* pool) : ASignal<Args...>(pool) {}
};

}  // namespace Marvek::Core::Signals
