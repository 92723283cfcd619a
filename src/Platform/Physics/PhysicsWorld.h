#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/Rigidbody.h"

namespace Platform {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// The engine's physics scene: the colliders that queries can hit (enabled ones on active
// objects register themselves) and the rigid bodies it moves at every fixed step. The world has
// one flat ground plane, which rigid bodies and character controllers stand on.
class PhysicsWorld : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Fixed;

    void Tick() override;

    const glm::vec3& gravity() const { return _gravity; }
    void gravity(const glm::vec3& g) { _gravity = g; }
    float groundHeight() const { return _groundHeight; }
    void groundHeight(float y) { _groundHeight = y; }

    // The nearest enabled collider on the ray within `maxDistance` whose layer is in `mask`.
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = kAllLayers) const;

    // The colliders queries can hit now, in registration order (valid for one call).
    std::vector<Collider*> colliders() const;

    // Called by colliders and rigid bodies as they are switched on and off.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

private:
    std::vector<Ref<Collider>> _colliders;
    std::vector<Ref<Rigidbody>> _bodies;
    glm::vec3 _gravity{0.f, -9.81f, 0.f};
    float _groundHeight = 0.f;
};

// Queries on the current engine's physics world.
namespace Physics {
inline std::optional<RaycastHit> Raycast(const Ray& ray,
                                         float maxDistance = std::numeric_limits<float>::infinity(),
                                         LayerMask mask = kAllLayers) {
    return Engine::Current().System<PhysicsWorld>().Raycast(ray, maxDistance, mask);
}
}  // namespace Physics

}  // namespace Platform
