#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Datas/TimeProgressData.h"
#include "Platform/Core/TypeInfo.h"

namespace Marvek::Core::Progress {

// A source of progress announcements; each carries a record of its own.
class ITimeProgressChanger {
    PLATFORM_INTERFACE(ITimeProgressChanger)

    Signals::TheSignal<Utilities::Datas::TimeProgressData> onTimeProgress;
};

}  // namespace Marvek::Core::Progress
