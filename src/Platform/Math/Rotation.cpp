#include "Platform/Math/Rotation.h"

#include <cmath>

namespace Platform::Math {

glm::quat Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, Right);
    const glm::quat qy = glm::angleAxis(r.y, Up);
    const glm::quat qz = glm::angleAxis(r.z, Forward);
    return glm::normalize(qy * qx * qz);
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
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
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

}  // namespace Platform::Math
