/*
 * Turns handler input into controller motion as it arrives and does the rest per frame. Move works
 * out a world direction, remembers its yaw as the rotation to reach and moves the controller at
 * once; Update later turns the model toward that yaw and plays out any added force. Both do
 * nothing without an enabled handler, while the blocker stops walking and turning but not the
 * force.
 */
#include "CoreSdk/Idle/Scripts/Input/CharacterControllerMovement.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

namespace Marvek::Idle {

namespace {

constexpr float kEpsilon = 1e-5f;

// Shorter than the epsilon reads zero: a top-down camera's flattened forward is zero.
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > kEpsilon ? v / length : glm::vec3(0.f);
}

glm::vec3 Flatten(const glm::vec3& v, const glm::vec3& up) {
    return SafeNormalize(v - up * glm::dot(v, up));
}

glm::quat YawOf(const glm::vec3& direction) {
    // Yaw is measured from +z toward +x: (0, 0, 1) gives 0 and (1, 0, 0) gives 90 degrees.
    return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.f, 1.f, 0.f));
}

}  // namespace

bool CharacterControllerMovement::isMoving() const {
    const Platform::CharacterController* c = _characterController.get();
    return c && glm::length(c->velocity()) > kMovingVelocity;
}

glm::vec3 CharacterControllerMovement::Direction(const glm::vec3& input) {
    glm::vec3 direction = input;
    if (_useCamera) {
        const glm::vec3 up =
            _characterController ? _characterController->transform().up() : glm::vec3(0.f, 1.f, 0.f);
        if (MovementHandler* h = handler()) {
            if (Platform::Camera* camera = h->cam()) {
                const Platform::Transform& t = camera->transform();
                direction = Flatten(t.right(), up) * input.x + Flatten(t.forward(), up) * input.z;
            }
        }
    }
    // Only longer directions are cut: (1, 0, 1) drops from about 1.41 to 1, while (0.5, 0, 0)
    // keeps its length and walks at half speed.
    if (glm::length(direction) > 1.f) direction = SafeNormalize(direction);
    return direction;
}

void CharacterControllerMovement::Move(glm::vec3 input) {
    MovementHandler* h = handler();
    Platform::CharacterController* controller = _characterController.get();
    if (!h || !h->IsEnabled() || blocker.isBlocked() || !controller) return;
    glm::vec3 direction = Direction(input);
    // Taken before the downward pull is added, and skipped for a near-zero direction so the model
    // keeps its last facing.
    if (glm::length(direction) > kEpsilon) _rotationDestination = YawOf(direction);
    // Added after the length cap, so falling doesn't slow the horizontal walk; at speed 4 the pull
    // is 4 units per second.
    if (!controller->isGrounded()) direction.y -= 1.f;
    const glm::vec3 motion = direction * _speed.Value() * Platform::Time::deltaTime();
    controller->Move(motion);
    onMove.Dispatch(motion);
}

void CharacterControllerMovement::Update() {
    MovementHandler* h = handler();
    if (!h || !h->IsEnabled()) return;
    const float dt = Platform::Time::deltaTime();
    if (Platform::CharacterController* controller = _characterController.get();
        controller && _force != glm::vec3(0.f)) {
        controller->Move(_force * dt);
        // Fades the force by a share of what is left: rate 1 with a 0.02 s frame removes 2%. The
        // clamp keeps a long frame from overshooting into the opposite direction.
        _force = glm::mix(_force, glm::vec3(0.f), std::clamp(_forceSpeed * dt, 0.f, 1.f));
    }
    if (blocker.isBlocked() || (_stopRotateOnStopMove && !isMoving())) return;
    if (Platform::Transform* model = _rotationModel.get()) {
        model->rotation(glm::slerp(model->rotation(), _rotationDestination,
                                   std::clamp(_angularSpeed.Value() * dt, 0.f, 1.f)));
    }
}

void CharacterControllerMovement::DisableHandle(const Platform::Object& sender) {
    blocker.Add(sender);
    if (MovementHandler* h = handler()) h->DisableHandle(sender);
}

void CharacterControllerMovement::EnableHandle(const Platform::Object& sender) {
    blocker.Remove(sender);
    if (MovementHandler* h = handler()) h->EnableHandle(sender);
}

}  // namespace Marvek::Idle
