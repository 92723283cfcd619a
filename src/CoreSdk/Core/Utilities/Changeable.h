#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::Utilities {

// A component that announces a change of its object to effects that listen (a pulse).
class Changeable : public Platform::Component {
    PLATFORM_OBJECT(Changeable, Platform::Component)

    Signals::TheSignal<> onChange;
};

}  // namespace Marvek::Core::Utilities
