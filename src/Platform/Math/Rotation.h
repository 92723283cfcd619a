#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform::Math {

// Rotations follow the engine convention: +Y up, +Z forward, Euler angles in degrees applied
// Z first, then X, then Y (q = Ry * Rx * Rz).
glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
// Euler angles in degrees, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& q);

inline constexpr glm::vec3 Forward{0.f, 0.f, 1.f};
inline constexpr glm::vec3 Up{0.f, 1.f, 0.f};
inline constexpr glm::vec3 Right{1.f, 0.f, 0.f};

}  // namespace Platform::Math
