/*
 * Advances one body by a fixed step and registers it with the physics world while it is enabled.
 * The ground test uses the object's position alone, not the extent of any collider.
 */
#include "Platform/Physics/Rigidbody.h"

#include "Platform/Core/Engine.h"
#include "Platform/Physics/PhysicsWorld.h"

namespace Platform {

void Rigidbody::OnEnable() {
    Engine::Current().System<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    Engine::Current().System<PhysicsWorld>().Unregister(*this);
}

void Rigidbody::Simulate(float dt, const glm::vec3& gravity, float groundHeight) {
    if (_isKinematic) return;
    // Velocity changes before position, so the new speed counts in this step: from rest, -9.81
    // over 0.02 s moves y by about -0.0039.
    if (_useGravity) _velocity += gravity * dt;
    const RigidbodyConstraints frozen[3] = {RigidbodyConstraints::FreezePositionX,
                                            RigidbodyConstraints::FreezePositionY,
                                            RigidbodyConstraints::FreezePositionZ};
    for (int i = 0; i < 3; ++i) {
        // Done after gravity, so a frozen axis builds up no speed.
        if (HasAll(_constraints, frozen[i])) _velocity[i] = 0.f;
    }
    const glm::vec3 before = transform().position();
    glm::vec3 after = before + _velocity * dt;
    // A body falling onto the ground stops on it; one already below it is left alone.
    if (after.y < groundHeight && before.y >= groundHeight) {
        after.y = groundHeight;
        if (_velocity.y < 0.f) _velocity.y = 0.f;
    }
    transform().position(after);
}

}  // namespace Platform
