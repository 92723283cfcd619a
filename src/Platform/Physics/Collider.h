#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Physics/Ray.h"
#include "Platform/Physics/Shapes.h"

namespace Platform {

class SceneObject;
class Transform;

struct RaycastHit;

// A shape that physics queries can hit. Only enabled colliders on objects that are active in
// the hierarchy take part. Shape values (centre, size, radius) are in the object's local space
// and follow its world placement and lossy scale. A shape that overrides OnEnable or OnDisable
// calls the base, which (un)registers it with the physics world.
class Collider : public Component {
    PLATFORM_OBJECT(Collider, Component)

    // 0 to 31; a query's layer mask selects by it. Out-of-range values fall back to 0.
    int layer() const { return _layer; }
    void layer(int value) { _layer = (value >= 0 && value < 32) ? value : 0; }

    // The first point along `ray` (unit direction) where it enters the shape, if within
    // `maxDistance`. A ray that starts inside the shape does not hit it.
    virtual std::optional<RaycastHit> IntersectRay(const Ray& ray, float maxDistance) const = 0;

protected:
    // The hit on this collider for a shape test's answer, if within `maxDistance`.
    std::optional<RaycastHit> Within(const Ray& ray, const std::optional<Shapes::ShapeHit>& h,
                                     float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int _layer = 0;
};

// Where a ray met a collider. The collider handle reads empty once the collider is destroyed.
struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    Ref<Collider> collider;

    // The collider's scene object and transform; null when the collider is gone.
    SceneObject* sceneObject() const;
    Transform* transform() const;
};

}  // namespace Platform
