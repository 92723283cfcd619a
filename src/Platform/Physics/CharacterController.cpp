/*
 * Moves a capsule by a requested motion and keeps its lowest point on or above the physics world's
 * ground height. Move clamps the target position first, then derives the grounded state and
 * velocity from the clamped result. Ray queries rebuild the capsule from the current transform, so
 * they follow the latest move.
 */
#include "Platform/Physics/CharacterController.h"

#include <algorithm>

#include "Platform/Core/Engine.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/Shapes.h"

namespace Platform {

float CharacterController::BottomOffset() const {
    const Transform& t = transform();
    const auto seg =
        Shapes::WorldCapsule(t.localToWorldMatrix(), t.lossyScale(), _center, _radius, _height, 1);
    const float lowest = std::min(seg.a.y, seg.b.y) - seg.radius;
    return lowest - t.position().y;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    const float ground = Engine::Current().System<PhysicsWorld>().groundHeight();
    Transform& t = transform();
    const glm::vec3 before = t.position();
    glm::vec3 after = before + motion;
    // The offset does not depend on position, so it also holds at the target. An upright default
    // capsule at unit scale gives -1, so ground 0 holds the object at y 1 or above.
    const float bottomOffset = BottomOffset();
    if (after.y + bottomOffset < ground) after.y = ground - bottomOffset;
    t.position(after);
    // The tolerance absorbs rounding from subtracting the offset and adding it back.
    _grounded = after.y + bottomOffset <= ground + 1e-4f;
    const float dt = Time::deltaTime();
    _velocity = dt > 0.f ? (after - before) / dt : glm::vec3(0.f);
    return _grounded ? CollisionFlags::Below : CollisionFlags::None;
}

std::optional<RaycastHit> CharacterController::IntersectRay(const Ray& ray, float maxDistance) const {
    const Transform& t = transform();
    const auto seg =
        Shapes::WorldCapsule(t.localToWorldMatrix(), t.lossyScale(), _center, _radius, _height, 1);
    return Within(ray, Shapes::RayCapsule(ray.origin, ray.direction, seg.a, seg.b, seg.radius), maxDistance);
}

}  // namespace Platform
