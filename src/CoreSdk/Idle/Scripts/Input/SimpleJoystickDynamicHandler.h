#pragma once

#include "CoreSdk/Idle/Scripts/Input/InputHandler.h"
#include "Platform/Input/DynamicJoystick.h"
#include "Platform/UI/Image.h"

namespace Marvek::Idle {

// Movement from an on-screen joystick; a result longer than 1 is scaled to length 1. While the
// handle is disabled the joystick's image catches no touches.
class SimpleJoystickDynamicHandler : public InputHandler {
    PLATFORM_OBJECT(SimpleJoystickDynamicHandler, InputHandler)

    Platform::Ref<Platform::DynamicJoystick> _dynamicJoystick;
    Platform::Ref<Platform::Image> _raycastTargetImage;
    bool _inverse = false;
    bool _inverseAxis = false;

    glm::vec3 GetInput() override;

protected:
    void OnEnableHandle() override;
    void OnDisableHandle() override;
};

}  // namespace Marvek::Idle
