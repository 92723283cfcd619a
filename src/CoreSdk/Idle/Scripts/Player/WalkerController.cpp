/*
 * Splits walking in two: EnterInput stores a world velocity, and FixedUpdate writes it to the body
 * on every physics step until another input replaces it.
 */
#include "CoreSdk/Idle/Scripts/Player/WalkerController.h"

#include "Platform/Core/Transform.h"

namespace Marvek::Idle {

namespace {

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.f;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.f);
}

}  // namespace

void WalkerController::EnterInput(const glm::vec2& input) {
    _input = input;
    glm::vec3 direction(input.x, 0.f, input.y);
    if (const Platform::Transform* camera = _camera.get()) {
        direction = Flat(camera->right()) * input.x + Flat(camera->forward()) * input.y;
    }
    if (glm::length(direction) > 1.f) direction = glm::normalize(direction);
    // The speed is read here, so a later speed change takes effect with the next entered input.
    _inputVelocity = direction * _speed.Value();
}

glm::vec3 WalkerController::velocity() const {
    const Platform::Rigidbody* body = _rigidbody.get();
    return body ? body->velocity() : glm::vec3(0.f);
}

void WalkerController::FixedUpdate() {
    Platform::Rigidbody* body = _rigidbody.get();
    if (!body) return;
    glm::vec3 v = body->velocity();
    // Only x and z are replaced; the vertical velocity stays with the physics.
    v.x = _inputVelocity.x;
    v.z = _inputVelocity.z;
    body->velocity(v);
}

}  // namespace Marvek::Idle
