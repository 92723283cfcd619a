#pragma once

#include "CoreSdk/Idle/Scripts/Input/InputHandler.h"

namespace Marvek::Idle {

// Movement from the input axes "Horizontal" (x) and "Vertical" (z).
class KeyboardInputHandler : public InputHandler {
    PLATFORM_OBJECT(KeyboardInputHandler, InputHandler)

    bool _inverse = false;
    bool _inverseAxis = false;

    glm::vec3 GetInput() override;
};

}  // namespace Marvek::Idle
