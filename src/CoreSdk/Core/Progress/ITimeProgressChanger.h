#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Datas/TimeProgressData.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/TypeInfo.h"

namespace Marvek::Core::Progress {

// A source of progress announcements; each carries a record of its own.
class ITimeProgressChanger {
    PLATFORM_INTERFACE(ITimeProgressChanger)

    Signals::TheSignal<Utilities::Datas::TimeProgressData> onTimeProgress;

protected:
    ITimeProgressChanger() = default;
    // For a changer made per event (one interaction): its subscriptions from `pool`.
    explicit ITimeProgressChanger(Platform::BlockPool* pool) : onTimeProgress(pool) {}
};

}  // namespace Marvek::Core::Progress
