#pragma once

#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Views {

// The wait a sequence presenter puts before the view on this object. `_hideDelay` is not read.
class ViewDelay : public Platform::Component {
    PLATFORM_OBJECT(ViewDelay, Platform::Component)

    float _showDelay = 0.f;
    float _hideDelay = 0.f;
};

}  // namespace CoreSdk::Core::Views
