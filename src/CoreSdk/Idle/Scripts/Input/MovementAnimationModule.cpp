/*
 * Keeps one animator float in step with whichever handler the character movement currently uses.
 * Start subscribes to the movement's handler changes, Follow and Forget move the three event
 * subscriptions along, and the events end in Apply, which writes the value. At most one handler is
 * followed at a time.
 */
#include "CoreSdk/Idle/Scripts/Input/MovementAnimationModule.h"

#include <algorithm>

namespace Marvek::Idle {

float MovementAnimationModule::Ratio(float inputLength, float minRatio, float actualSpeed, float maxSpeed) {
    // The ceiling is the speed share: at speed 4 of 10 an input of 0.9 gives 0.4, and 0.05 is
    // raised to a minimum of 0.16. Without a positive maximum the ceiling is 1.
    const float max = maxSpeed > 0.f ? actualSpeed / maxSpeed : 1.f;
    float v = inputLength;
    if (v < minRatio) {
        v = minRatio;
    } else if (v > max) {
        v = max;
    }
    return std::clamp(v, 0.f, 1.f);
}

void MovementAnimationModule::Start() {
    CharacterMovement* movement = _characterMovement.get();
    if (!movement) return;
    movement->onSetHandler.On(this, &MovementAnimationModule::Follow);
    movement->onResetHandler.On(this, &MovementAnimationModule::Forget);
    // A handler set before Start was announced before this module subscribed, so it is picked up
    // here.
    if (MovementHandler* h = movement->handler()) Follow(h);
}

void MovementAnimationModule::OnDestroy() {
    if (MovementHandler* h = _handler.get()) Forget(h);
}

void MovementAnimationModule::Follow(MovementHandler* handler) {
    // Following the same handler again would subscribe twice.
    if (!handler || _handler.get() == handler) return;
    if (MovementHandler* old = _handler.get()) Forget(old);
    _handler = Platform::Ref<MovementHandler>(handler);
    handler->OnMove.On(this, &MovementAnimationModule::OnMove);
    handler->OnStopMove.On(this, &MovementAnimationModule::OnStop);
    handler->onBlockHandle.On(this, &MovementAnimationModule::OnStop);
}

void MovementAnimationModule::Forget(MovementHandler* handler) {
    if (!handler) return;
    handler->OnMove.Off(this, &MovementAnimationModule::OnMove);
    handler->OnStopMove.Off(this, &MovementAnimationModule::OnStop);
    handler->onBlockHandle.Off(this, &MovementAnimationModule::OnStop);
    if (_handler.get() == handler) _handler = nullptr;
}

void MovementAnimationModule::OnMove(glm::vec3 input) {
    if (!_isEnabled) return;
    const CharacterMovement* movement = _characterMovement.get();
    Apply(Ratio(glm::length(input), _minMoveRatio, movement ? movement->actualSpeed() : 0.f, _maxSpeed));
}

void MovementAnimationModule::OnStop() {
    Apply(0.f);
}

void MovementAnimationModule::SetEnabled(bool value) {
    _isEnabled = value;
    // Further moves are ignored while disabled, so the last value would otherwise stay on the
    // animator.
    if (!value) Apply(0.f);
}

void MovementAnimationModule::Apply(float value) {
    if (auto* applier = _animationApplier.get()) applier->ApplyFloat(value);
}

}  // namespace Marvek::Idle
