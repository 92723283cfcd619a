#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform::Math {

// Rotations follow the engine convention: +Y up, +Z forward, Euler angles in degrees applied
// Z first, then X, then Y (q = Ry * Rx * Rz).
glm::quat Euler(const glm::vec3& degrees);

namespace detail {
// The float nearest the square root of d, a float within a few powers of two of 1, as sqrtf rounds
// it, at compile time: the root of a float is never halfway between two floats, and the squares
// of those halfway points are exact in double.
constexpr float RoundedRoot(float d) {
    const auto step = [](float f, int by) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(std::bit_cast<std::uint32_t>(f) + by));
    };
    const auto square = [](double m) { return m * m; };
    double x = 1.0;
    for (int i = 0; i < 40; ++i) x = 0.5 * (x + d / x);
    float s = static_cast<float>(x);
    while (square((static_cast<double>(s) + step(s, 1)) / 2.0) < d) s = step(s, 1);
    while (square((static_cast<double>(s) + step(s, -1)) / 2.0) > d) s = step(s, -1);
    return s;
}
// 1 / sqrt(d), the scale glm::normalize applies, for the floats d nearest 1, indexed by d's bits
// less kNearUnitFirst.
inline constexpr std::uint32_t kNearUnitHalfRange = 32;
inline constexpr std::uint32_t kNearUnitFirst = 0x3F800000u - kNearUnitHalfRange;
inline constexpr std::array<float, 2 * kNearUnitHalfRange> kNearUnitInverseLength = [] {
    std::array<float, 2 * kNearUnitHalfRange> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i)
        table[i] = 1.f / RoundedRoot(std::bit_cast<float>(kNearUnitFirst + i));
    return table;
}();
}  // namespace detail

// glm::normalize with the same bits. Rotations built from sines and cosines, or normalised once
// already, have a squared length within a few units in the last place of 1 (exactly 1 about half
// the time): their scale comes from a table instead of a root and a division, and without a
// branch that the processor guesses wrong every other time.
[[gnu::always_inline]] inline glm::quat Normalize(const glm::quat& q) {
    const std::uint32_t i = std::bit_cast<std::uint32_t>(glm::dot(q, q)) - detail::kNearUnitFirst;
    if (i < detail::kNearUnitInverseLength.size()) return q * detail::kNearUnitInverseLength[i];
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
// Euler angles in degrees, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& q);

inline constexpr glm::vec3 Forward{0.f, 0.f, 1.f};
inline constexpr glm::vec3 Up{0.f, 1.f, 0.f};
inline constexpr glm::vec3 Right{1.f, 0.f, 0.f};

// Euler(0, yaw, roll) for a stage made by YawFactor(yaw).
inline glm::quat EulerYawRoll(const YawTurn& yawFactor, float rollDegrees) {
    const float rz = glm::radians(rollDegrees);
    if (rz == 0.f) return Normalize(yawFactor.yaw);
    const glm::quat& p = yawFactor.yawPitch;
    const glm::quat r = glm::angleAxis(rz, Forward);
    // The stage and the roll factor each have two zero parts, so each part of their product is
    // one product of two factors plus or minus products that are zeros: while that one is finite
    // and not zero, adding the zeros leaves it as it is, to the bit (a zero's sign would matter).
    const glm::quat q(p.w * r.w, p.y * r.z, p.y * r.w, p.w * r.z);
    const auto regular = [](float v) { return std::isfinite(v) && v != 0.f; };
    if (p.x == 0.f && p.z == 0.f && r.x == 0.f && r.y == 0.f && regular(q.w) && regular(q.x) &&
        regular(q.y) && regular(q.z))
        return Normalize(q);
    return Normalize(p * r);
}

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
