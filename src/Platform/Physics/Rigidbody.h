#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"

namespace Platform {

enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = 0b000111,
    FreezeRotation = 0b111000,
    FreezeAll = 0b111111,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) == flags;
}

// A body the physics world moves at every fixed step: gravity, then its velocity, with frozen
// position axes held still; it comes to rest on the world's ground plane. Rotation is not
// simulated (the rotation flags are kept for callers). A kinematic body is moved only by code.
class Rigidbody : public Component {
    PLATFORM_OBJECT(Rigidbody, Component)

    const glm::vec3& velocity() const { return _velocity; }
    void velocity(const glm::vec3& v) { _velocity = v; }
    RigidbodyConstraints constraints() const { return _constraints; }
    void constraints(RigidbodyConstraints c) { _constraints = c; }
    bool isKinematic() const { return _isKinematic; }
    void isKinematic(bool v) { _isKinematic = v; }
    bool useGravity() const { return _useGravity; }
    void useGravity(bool v) { _useGravity = v; }

    // One fixed step of `dt` seconds (called by the physics world).
    void Simulate(float dt, const glm::vec3& gravity, float groundHeight);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 _velocity{0.f};
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    bool _isKinematic = false;
    bool _useGravity = true;
};

}  // namespace Platform
