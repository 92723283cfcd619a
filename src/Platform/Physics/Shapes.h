#pragma once

#include <optional>

#include <glm/glm.hpp>

// Ray tests against world-space shapes, shared by the colliders. Directions are of unit length;
// a ray whose origin lies inside the shape answers no hit.
namespace Platform::Shapes {

struct ShapeHit {
    float distance;
    glm::vec3 normal;
};

std::optional<ShapeHit> RaySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center,
                                  float radius);
// A capsule around the segment a-b.
std::optional<ShapeHit> RayCapsule(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a,
                                   const glm::vec3& b, float radius);
// A box of half extents `half` centred at the origin of the space `toWorld` maps from.
std::optional<ShapeHit> RayBox(const glm::vec3& origin, const glm::vec3& dir, const glm::mat4& toWorld,
                               const glm::vec3& half);

// A capsule's world segment and radius from its local description.
struct CapsuleSegment {
    glm::vec3 a, b;
    float radius;
};
CapsuleSegment WorldCapsule(const glm::mat4& localToWorld, const glm::vec3& lossyScale,
                            const glm::vec3& center, float radius, float height, int axis);

}  // namespace Platform::Shapes
