#pragma once

#include <glm/glm.hpp>

#include "Platform/Physics/Collider.h"

namespace Platform {

enum class CollisionFlags { None = 0, Below = 1 };

// An upright capsule moved by code. Move never lets the capsule's bottom sink below the
// world's ground plane; standing on it makes the controller grounded. Obstacles other than
// the ground are not resolved.
class CharacterController : public Collider {
    PLATFORM_OBJECT(CharacterController, Collider)

    const glm::vec3& center() const { return _center; }
    void center(const glm::vec3& v) { _center = v; }
    float radius() const { return _radius; }
    void radius(float r) { _radius = r > 0.f ? r : 0.f; }
    float height() const { return _height; }
    void height(float h) { _height = h > 0.f ? h : 0.f; }

    // Moves by `motion` (world units); does nothing while the controller is switched off.
    CollisionFlags Move(const glm::vec3& motion);
    bool isGrounded() const { return _grounded; }
    // The motion of the last Move divided by that frame's time.
    const glm::vec3& velocity() const { return _velocity; }

    std::optional<RaycastHit> IntersectRay(const Ray& ray, float maxDistance) const override;

private:
    float BottomOffset() const;  // from the object's position to the capsule's lowest point

    glm::vec3 _center{0.f};
    float _radius = 0.5f;
    float _height = 2.f;
    bool _grounded = false;
    glm::vec3 _velocity{0.f};
};

}  // namespace Platform
