/*
 * Moves the character's subscriptions from one handler to the next. SetHandler detaches the old
 * handler first, so null merely detaches and setting the same handler again doesn't subscribe
 * twice.
 */
#include "CoreSdk/Idle/Scripts/Input/CharacterMovement.h"

namespace Marvek::Idle {

void CharacterMovement::SetHandler(MovementHandler* handler) {
    ResetHandler();
    if (!handler) return;
    _movementHandler = Platform::Ref<MovementHandler>(handler);
    handler->OnMove.On(this, &CharacterMovement::Move);
    handler->OnStartMove.On(this, &CharacterMovement::StartMove);
    handler->OnStopMove.On(this, &CharacterMovement::StopMove);
    OnSetHandler(handler);
    onSetHandler.Dispatch(handler);
}

void CharacterMovement::ResetHandler() {
    MovementHandler* old = _movementHandler.get();
    if (!old) return;
    old->OnMove.Off(this, &CharacterMovement::Move);
    old->OnStartMove.Off(this, &CharacterMovement::StartMove);
    old->OnStopMove.Off(this, &CharacterMovement::StopMove);
    // The signal and the hook run before the reference is cleared, so handler() still returns the
    // old one inside them.
    onResetHandler.Dispatch(old);
    OnResetHandler();
    _movementHandler = nullptr;
}

}  // namespace Marvek::Idle
