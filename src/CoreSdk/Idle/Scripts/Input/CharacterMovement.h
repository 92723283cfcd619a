#pragma once

#include "CoreSdk/Idle/Scripts/Input/Movement.h"

namespace Marvek::Idle {

// A movement steered by a handler: once set, the handler's moves go to Move and its start and
// stop to the hooks.
class CharacterMovement : public Movement, public IHandlerUser {
    PLATFORM_OBJECT(CharacterMovement, Movement, IHandlerUser)

    MovementHandler* handler() const override { return _movementHandler.get(); }
    void SetHandler(MovementHandler* handler) override;
    void ResetHandler();

    Core::Signals::TheSignal<MovementHandler*> onSetHandler;
    Core::Signals::TheSignal<MovementHandler*> onResetHandler;

    virtual void Move(glm::vec3 input) = 0;

protected:
    virtual void OnSetHandler(MovementHandler*) {}
    virtual void OnResetHandler() {}
    virtual void OnStartMove() {}
    virtual void OnStopMove() {}

private:
    void StartMove() { OnStartMove(); }
    void StopMove() { OnStopMove(); }

    Platform::Ref<MovementHandler> _movementHandler;
};

}  // namespace Marvek::Idle
