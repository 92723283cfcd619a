#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform::Math {

// Rotations follow the engine convention: +Y up, +Z forward, Euler angles in degrees applied
// Z first, then X, then Y (q = Ry * Rx * Rz).
glm::quat Euler(const glm::vec3& degrees);

// glm::normalize with the same bits, without its root and division for a quaternion whose squared
// length is exactly 1 (its length and inverse length are then exactly 1): most rotations written
// are unit already.
inline glm::quat Normalize(const glm::quat& q) {
    if (glm::dot(q, q) == 1.f) return q;
    return glm::normalize(q);
}
inline glm::quat Euler(float x, float y, float z) {
    return Euler(glm::vec3(x, y, z));
}
// Euler(0, yaw, roll) with its yaw stage given as YawFactor(yaw): the same bits, for callers that
// turn many objects by one yaw. The stage holds the yaw factor and its product with the (identity)
// pitch factor, so that each roll costs its own factor and one product.
struct YawTurn {
    glm::quat yaw{1.f, 0.f, 0.f, 0.f};
    glm::quat yawPitch{1.f, 0.f, 0.f, 0.f};
};
YawTurn YawFactor(float yawDegrees);
glm::quat EulerYawRoll(const YawTurn& yawFactor, float rollDegrees);
// Euler angles in degrees, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& q);

inline constexpr glm::vec3 Forward{0.f, 0.f, 1.f};
inline constexpr glm::vec3 Up{0.f, 1.f, 0.f};
inline constexpr glm::vec3 Right{1.f, 0.f, 0.f};

// A turn of `degrees` about axis (any length but zero).
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

// The rotation that turns +Z onto forward and +Y as close to up as forward allows. A zero
// forward gives the identity; a forward parallel to up gives the smallest turn of +Z onto it.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = Up);
// The smallest rotation that turns from onto to (identity when either is zero).
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

// Angle in degrees between two directions, in [0, 180]; 0 when either is zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
// Angle in degrees of the turn from a to b, in [0, 180].
float Angle(const glm::quat& a, const glm::quat& b);

// Spherical interpolation the short way round; Slerp clamps t to [0, 1].
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// Turns from toward to by at most maxDegrees, never past it.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

}  // namespace Platform::Math
