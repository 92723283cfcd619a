/*
 * Turns a model smoothly toward the direction of the last movement input. OnMove, subscribed
 * through SetHandler, only stores a destination rotation; Update then turns the model toward it
 * frame by frame, so a turn goes on after the input stops. Nothing rotates until the first usable
 * input has set _initialized.
 */
#include "CoreSdk/Idle/Scripts/Player/WalkerRotateModel.h"

#include <algorithm>
#include <cmath>

#include "CoreSdk/Idle/Scripts/Player/WalkerMovement.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Transform.h"

namespace Marvek::Idle {

// The base speed is read once, so _movement has to be set before the first call; without it the
// base is 0 and stays so.
ModifiedValue<float>& WalkerRotateModel::angularSpeedModifier() {
    if (!_angularSpeedModifier) {
        const WalkerMovement* movement = _movement.get();
        _angularSpeedModifier =
            std::make_unique<ModifiedValue<float>>(movement ? movement->configuration().angularSpeed : 0.f);
    }
    return *_angularSpeedModifier;
}

void WalkerRotateModel::SetHandler(MovementHandler* handler) {
    // Unsubscribing from the old handler first keeps a replaced handler from steering the model,
    // and the same handler set twice from being subscribed twice.
    if (MovementHandler* old = _handler.get()) old->OnMove.Off(this, &WalkerRotateModel::OnMove);
    _handler = Platform::Ref<MovementHandler>(handler);
    if (handler) handler->OnMove.On(this, &WalkerRotateModel::OnMove);
}

void WalkerRotateModel::OnDestroy() {
    if (MovementHandler* old = _handler.get()) old->OnMove.Off(this, &WalkerRotateModel::OnMove);
}

void WalkerRotateModel::OnMove(glm::vec3 input) {
    input.y = 0.f;
    // A near-zero input has no direction, so the last destination is kept.
    if (glm::length(input) <= 1e-5f) return;
    // Yaw is measured from +Z toward +X: input (1, 0, 0) gives atan2(1, 0), 90 degrees about Y.
    _rotationDestination = glm::angleAxis(std::atan2(input.x, input.z), glm::vec3(0.f, 1.f, 0.f));
    _initialized = true;
}

void WalkerRotateModel::Update() {
    if (!_initialized) return;
    const MovementHandler* h = _handler.get();
    const WalkerMovement* movement = _movement.get();
    Platform::Transform* model = _rotateModel.get();
    if (!h || !h->IsEnabled() || !model || (movement && movement->blocker.isBlocked())) return;
    const float dt = Platform::Time::deltaTime();
    const glm::quat before = model->rotation();
    // The speed times dt is a fraction of the remaining arc, not an angle: speed 10 at dt 0.02
    // covers 0.2 of it, so the turn slows as it nears the end. The clamp prevents overshoot on
    // long frames.
    model->rotation(
        glm::slerp(before, _rotationDestination, std::clamp(angularSpeedModifier().Value() * dt, 0.f, 1.f)));
    // The speed actually turned this frame, in degrees per second; a zero dt gives 0 instead of a
    // division by zero.
    angularSpeed = dt > 0.f ? glm::degrees(glm::angle(glm::inverse(before) * model->rotation())) / dt : 0.f;
}

float WalkerRotateModel::GetRotateRatio() const {
    const Platform::Transform* model = _rotateModel.get();
    if (!model) return 0.f;
    // The dot product with the right axis is the sine of the angle for a level model, so 0.05 is
    // about 3 degrees. A destination straight behind also gives 0.
    const float d = glm::dot(_rotationDestination * glm::vec3(0.f, 0.f, 1.f), model->right());
    if (std::abs(d) <= kRotateRatioThreshold) return 0.f;
    return d > 0.f ? 1.f : -1.f;
}

}  // namespace Marvek::Idle
