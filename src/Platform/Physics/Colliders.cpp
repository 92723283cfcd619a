/*
 * Turns shape tests into collider hits and ties colliders to the physics world. Each shape here
 * converts its local values to world space, runs the matching ray test and passes the answer to
 * Within, which applies the distance limit and fills in the hit. Enabling registers a collider
 * with the current engine's world and disabling removes it.
 */
#include "Platform/Physics/Colliders.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/Shapes.h"

namespace Platform {

SceneObject* RaycastHit::sceneObject() const {
    Collider* c = collider.get();
    return c ? &c->sceneObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

void Collider::OnEnable() {
    Engine::Current().System<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    Engine::Current().System<PhysicsWorld>().Unregister(*this);
}

std::optional<RaycastHit> Collider::Within(const Ray& ray, const std::optional<Shapes::ShapeHit>& h,
                                           float maxDistance) const {
    // A hit exactly at maxDistance still counts.
    if (!h || h->distance > maxDistance) return std::nullopt;
    RaycastHit hit;
    hit.distance = h->distance;
    hit.point = ray.origin + ray.direction * h->distance;
    hit.normal = h->normal;
    // The handle takes a non-const pointer, hence the cast; nothing here changes the collider.
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    return hit;
}

std::optional<RaycastHit> BoxCollider::IntersectRay(const Ray& ray, float maxDistance) const {
    // The centre offset is applied before the object's matrix, so it rotates and scales with the
    // object.
    const glm::mat4 toWorld = transform().localToWorldMatrix() * glm::translate(glm::mat4(1.f), _center);
    return Within(ray, Shapes::RayBox(ray.origin, ray.direction, toWorld, _size * 0.5f), maxDistance);
}

glm::vec3 SphereCollider::worldCenter() const {
    return transform().TransformPoint(_center);
}

float SphereCollider::worldRadius() const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    // Taking the largest axis keeps the sphere round: radius 0.5 under scale (1, -3, 2) gives 1.5.
    return _radius * std::max({s.x, s.y, s.z});
}

std::optional<RaycastHit> SphereCollider::IntersectRay(const Ray& ray, float maxDistance) const {
    return Within(ray, Shapes::RaySphere(ray.origin, ray.direction, worldCenter(), worldRadius()),
                  maxDistance);
}

std::optional<RaycastHit> CapsuleCollider::IntersectRay(const Ray& ray, float maxDistance) const {
    const Transform& t = transform();
    const auto seg = Shapes::WorldCapsule(t.localToWorldMatrix(), t.lossyScale(), _center, _radius, _height,
                                          static_cast<int>(_direction));
    return Within(ray, Shapes::RayCapsule(ray.origin, ray.direction, seg.a, seg.b, seg.radius), maxDistance);
}

}  // namespace Platform
