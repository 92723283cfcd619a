#pragma once

#include "CoreSdk/Idle/Scripts/Input/MovementHandler.h"

namespace Marvek::Idle {

// A steered body's speeds and its handler.
class Movement : public Platform::Component {
    PLATFORM_OBJECT(Movement, Platform::Component)

    float tolerance = 0.f;

    virtual float currentSpeed() const = 0;
    virtual bool isMoving() const = 0;
    virtual float actualSpeed() const = 0;
    virtual MovementHandler* handler() const = 0;
};

}  // namespace Marvek::Idle
