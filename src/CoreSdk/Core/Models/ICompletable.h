#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/TypeInfo.h"

namespace Marvek::Core::Models {

// Something that completes once and announces it. The interface holds the signal itself, so
// every implementation exposes it as the member `onComplete`.
class ICompletable {
    PLATFORM_INTERFACE(ICompletable)

    virtual bool completed() const = 0;

    Signals::TheSignal<> onComplete;

protected:
    ICompletable() = default;
    // The signal's list and subscriptions from `pool`, for models made per event (an order).
    explicit ICompletable(Platform::BlockPool* pool) : onComplete(pool) {}
};

}  // namespace Marvek::Core::Models
