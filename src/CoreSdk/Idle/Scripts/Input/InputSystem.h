#pragma once

#include "CoreSdk/Idle/Scripts/Input/MovementHandler.h"

namespace Marvek::Idle {

// Hands the scene's movement handler to its users.
class InputSystem : public Platform::Component {
    PLATFORM_OBJECT(InputSystem, Platform::Component)

    Platform::Ref<MovementHandler> _handler;

    void AddUser(IHandlerUser& user) { user.SetHandler(_handler.get()); }
};

}  // namespace Marvek::Idle
