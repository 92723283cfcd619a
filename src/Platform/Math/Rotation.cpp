#include "Platform/Math/Rotation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtx/quaternion.hpp>

namespace Platform::Math {

glm::quat Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // A turn about the vertical alone (every walker, every frame): the other two factors are the
    // identity, so the product is the yaw quaternion itself, to the bit.
    if (r.x == 0.f && r.z == 0.f) return Normalize(glm::angleAxis(r.y, Up));
    const glm::quat qy = glm::angleAxis(r.y, Up);
    // No pitch (the tilts and sways of idle characters): the factor angleAxis(+0, Right) is
    // (1, +0, +0, +0), built without its sine and cosine.
    if (std::bit_cast<std::uint32_t>(r.x) == 0u)
        return Normalize(qy * glm::quat(1.f, 0.f, 0.f, 0.f) * glm::angleAxis(r.z, Forward));
    const glm::quat qx = glm::angleAxis(r.x, Right);
    const glm::quat qz = glm::angleAxis(r.z, Forward);
    return Normalize(qy * qx * qz);
}

YawTurn YawFactor(float yawDegrees) {
    const glm::quat yaw = glm::angleAxis(glm::radians(yawDegrees), Up);
    return {yaw, yaw * glm::quat(1.f, 0.f, 0.f, 0.f)};
}

namespace {
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.f);
    if (d < 0.f) d += 360.f;
    if (d >= 360.f - 1e-4f) d = 0.f;
    return d;
}
}  // namespace

glm::vec3 EulerAngles(const glm::quat& qIn) {
    // For M = Ry * Rx * Rz: M[2][1] (row 1, column 2) = -sin(x).
    const glm::quat q = Normalize(qIn);
    if (q.x == 0.f && q.z == 0.f) {
        // A turn about the vertical alone: the rotation matrix's entries as mat3_cast forms them.
        const float y = std::atan2(2.f * (q.w * q.y), 1.f - 2.f * (q.y * q.y));
        return {0.f, Wrap360(glm::degrees(y)), 0.f};
    }
    const glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    const float sx = glm::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all of the remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

namespace {
constexpr float kTinyLengthSq = 1e-12f;
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    if (glm::dot(from, from) < kTinyLengthSq || glm::dot(to, to) < kTinyLengthSq)
        return glm::quat(1.f, 0.f, 0.f, 0.f);
    // glm picks a perpendicular axis for opposite vectors.
    return glm::normalize(glm::rotation(glm::normalize(from), glm::normalize(to)));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::dot(forward, forward) < kTinyLengthSq) return glm::quat(1.f, 0.f, 0.f, 0.f);
    const glm::vec3 f = glm::normalize(forward);
    const glm::vec3 side = glm::cross(up, f);
    if (glm::dot(side, side) < 1e-10f) return FromToRotation(Forward, f);
    return glm::normalize(glm::quatLookAtLH(f, up));
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    if (glm::dot(from, from) < kTinyLengthSq || glm::dot(to, to) < kTinyLengthSq) return 0.f;
    // atan2 keeps small angles precise where acos of the dot product would not.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    const float s = glm::length(glm::vec3(d.x, d.y, d.z));
    return glm::degrees(2.f * std::atan2(s, std::abs(d.w)));
}

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(glm::normalize(a), glm::normalize(b), t));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.f, 1.f));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.f) return glm::normalize(to);
    return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

}  // namespace Platform::Math
