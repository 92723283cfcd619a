#pragma once

#include "Platform/Physics/Collider.h"

namespace Platform {

// An oriented box: `center` and `size` in local space.
class BoxCollider : public Collider {
    PLATFORM_OBJECT(BoxCollider, Collider)

    const glm::vec3& center() const { return _center; }
    void center(const glm::vec3& v) { _center = v; }
    const glm::vec3& size() const { return _size; }
    void size(const glm::vec3& v) { _size = glm::abs(v); }

    std::optional<RaycastHit> IntersectRay(const Ray& ray, float maxDistance) const override;

private:
    glm::vec3 _center{0.f};
    glm::vec3 _size{1.f};
};

// A sphere; its world radius is the local radius times the largest axis of the lossy scale.
class SphereCollider : public Collider {
    PLATFORM_OBJECT(SphereCollider, Collider)

    const glm::vec3& center() const { return _center; }
    void center(const glm::vec3& v) { _center = v; }
    float radius() const { return _radius; }
    void radius(float r) { _radius = r > 0.f ? r : 0.f; }

    glm::vec3 worldCenter() const;
    float worldRadius() const;

    std::optional<RaycastHit> IntersectRay(const Ray& ray, float maxDistance) const override;

private:
    glm::vec3 _center{0.f};
    float _radius = 0.5f;
};

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// A capsule along one local axis: `height` is the full length including both rounded ends
// (scaled by that axis), `radius` scales with the larger of the two other axes.
class CapsuleCollider : public Collider {
    PLATFORM_OBJECT(CapsuleCollider, Collider)

    const glm::vec3& center() const { return _center; }
    void center(const glm::vec3& v) { _center = v; }
    float radius() const { return _radius; }
    void radius(float r) { _radius = r > 0.f ? r : 0.f; }
    float height() const { return _height; }
    void height(float h) { _height = h > 0.f ? h : 0.f; }
    CapsuleAxis direction() const { return _direction; }
    void direction(CapsuleAxis axis) { _direction = axis; }

    std::optional<RaycastHit> IntersectRay(const Ray& ray, float maxDistance) const override;

private:
    glm::vec3 _center{0.f};
    float _radius = 0.5f;
    float _height = 2.f;
    CapsuleAxis _direction = CapsuleAxis::Y;
};

}  // namespace Platform
