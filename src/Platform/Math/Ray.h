#pragma once

#include <glm/glm.hpp>

namespace Platform {

// A half-line in world space; the direction is kept normalised.
struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(Normalised(d)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static glm::vec3 Normalised(const glm::vec3& d) {
        const float len = glm::length(d);
        return len > 1e-12f ? d / len : glm::vec3(0.f, 0.f, 1.f);
    }
};

}  // namespace Platform
