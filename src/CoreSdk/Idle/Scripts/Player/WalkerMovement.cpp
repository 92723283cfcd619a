/*
 * Connects a movement handler to the walker: Move passes input on to the controller, which drives
 * the body, and StopMove clears it. Awake applies the configured speeds and ties the blocker's
 * signals to Freeze and Release, which swap the body's constraints. DisableHandle and EnableHandle
 * act on the handler and the blocker with the same sender, so a hold must be released by whoever
 * placed it.
 */
#include "CoreSdk/Idle/Scripts/Player/WalkerMovement.h"

#include "CoreSdk/Idle/Scripts/Player/WalkerRotateModel.h"
#include "Platform/Core/SceneObject.h"

namespace Marvek::Idle {

using Game::Characters::Core::Movement::Data::MovementConfiguration;

const MovementConfiguration& WalkerMovement::configuration() const {
    // Static, so the returned reference stays valid when no configuration is set; the walker then
    // gets speed 4 with a limit of 10.
    static const MovementConfiguration defaults;
    return _configuration ? *_configuration : defaults;
}

void WalkerMovement::Awake() {
    if (WalkerController* controller = _controller.get()) {
        controller->_speed.SetStartValue(configuration().movementSpeed);
        controller->_speed.limitModule().SetLimit(configuration().maxMoveSpeed);
    }
    blocker.onBlock.On(this, &WalkerMovement::Freeze);
    blocker.onUnblock.On(this, &WalkerMovement::Release);
    // Applies the unblocked constraints at the start, before any unblock signal has been sent.
    Release();
}

void WalkerMovement::OnDestroy() {
    ResetHandler();
}

void WalkerMovement::Freeze() {
    if (Platform::Rigidbody* body = _rigidbody.get()) {
        body->constraints(Platform::RigidbodyConstraints::FreezeAll);
        // Clears the motion left from walking, so the body doesn't carry it through the freeze.
        body->velocity(glm::vec3(0.f));
    }
}

void WalkerMovement::Release() {
    if (Platform::Rigidbody* body = _rigidbody.get()) {
        body->constraints(Platform::RigidbodyConstraints::FreezePositionY |
                          Platform::RigidbodyConstraints::FreezeRotation);
    }
}

float WalkerMovement::actualSpeed() const {
    const Platform::Rigidbody* body = _rigidbody.get();
    // The full length of the body's velocity, with any vertical part included, unlike GetVelocity.
    return body ? glm::length(body->velocity()) : 0.f;
}

glm::vec3 WalkerMovement::GetVelocity() const {
    const WalkerController* controller = _controller.get();
    if (!controller) return glm::vec3(0.f);
    const glm::vec3 v = controller->velocity();
    const Platform::Transform* parent = transform().parent();
    const glm::vec3 up = parent ? parent->up() : glm::vec3(0.f, 1.f, 0.f);
    // Subtracts the projection on up: (3, 2, 0) with up (0, 1, 0) leaves (3, 0, 0).
    return v - up * glm::dot(v, up);
}

ModifiedValue<float>* WalkerMovement::speed() {
    WalkerController* controller = _controller.get();
    return controller ? &controller->_speed : nullptr;
}

void WalkerMovement::SetHandler(MovementHandler* handler) {
    // Detaching first keeps a repeated call from subscribing twice, and makes null a plain detach.
    ResetHandler();
    if (!handler) return;
    _handler = Platform::Ref<MovementHandler>(handler);
    handler->OnStopMove.On(this, &WalkerMovement::StopMove);
    handler->OnMove.On(this, &WalkerMovement::Move);
    handler->OnStartMove.On(this, &WalkerMovement::StartMove);
    if (WalkerRotateModel* rotate = _rotateModel.get()) rotate->SetHandler(handler);
}

void WalkerMovement::ResetHandler() {
    MovementHandler* old = _handler.get();
    if (!old) return;
    old->OnStopMove.Off(this, &WalkerMovement::StopMove);
    old->OnMove.Off(this, &WalkerMovement::Move);
    old->OnStartMove.Off(this, &WalkerMovement::StartMove);
    _handler = nullptr;
}

void WalkerMovement::StartMove() {
    _isMoving = true;
}

void WalkerMovement::StopMove() {
    _isMoving = false;
    // The controller repeats its last input velocity on every fixed step, so without a zero input
    // the avatar would keep walking.
    if (WalkerController* controller = _controller.get()) controller->EnterInput(glm::vec2(0.f));
}

void WalkerMovement::Move(glm::vec3 input) {
    // The handler's z becomes the y of the flat input, which the controller reads as forward.
    if (WalkerController* controller = _controller.get()) controller->EnterInput(glm::vec2(input.x, input.z));
}

void WalkerMovement::DisableHandle(const Platform::Object* sender) {
    // The fallback must match the one in EnableHandle, or a hold placed without a sender could not
    // be released without one.
    const Platform::Object& who = sender ? *sender : *this;
    if (MovementHandler* h = _handler.get()) h->DisableHandle(who);
    blocker.Add(who);
}

void WalkerMovement::EnableHandle(const Platform::Object* sender) {
    const Platform::Object& who = sender ? *sender : *this;
    if (MovementHandler* h = _handler.get()) h->EnableHandle(who);
    blocker.Remove(who);
}

}  // namespace Marvek::Idle
