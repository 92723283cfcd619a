#pragma once

#include <glm/glm.hpp>

namespace Platform {

// A half-line in world space. The direction need not be of unit length (cameras make unit
// ones): distances along the ray are measured in world units all the same.
struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};

    // The point `distance` world units along the ray (the origin for a zero direction).
    glm::vec3 GetPoint(float distance) const {
        const float len = glm::length(direction);
        if (!(len > 0.f)) return origin;
        return origin + direction * (distance / len);
    }
};

}  // namespace Platform
