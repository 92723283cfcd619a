#pragma once

#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Api::Actualize {

// Something that redraws itself from its model on request.
class IActualize {
    PLATFORM_INTERFACE(IActualize)
    virtual void Actualize() = 0;
};

}  // namespace CoreSdk::Core::Api::Actualize
