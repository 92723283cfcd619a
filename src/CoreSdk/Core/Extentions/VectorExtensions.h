#pragma once

#include <glm/glm.hpp>

namespace Platform {
class Transform;
}

namespace Marvek::Core::Extentions {

class VectorExtensions {
public:
    VectorExtensions() = delete;

    // (0, y, 0).
    static glm::vec3 OnlyY(const glm::vec3& v) { return {0.f, v.y, 0.f}; }
    static float SqrDistance(const glm::vec3& a, const glm::vec3& b) {
        const glm::vec3 d = a - b;
        return glm::dot(d, d);
    }
    // Between the world positions.
    static float SqrDistance(const Platform::Transform& a, const Platform::Transform& b);

    // A uniform draw between the smaller and the larger component, both included.
    static float Random(const glm::vec2& range);
    static int Random(const glm::ivec2& range);
    static float Min(const glm::vec2& range) { return range.x < range.y ? range.x : range.y; }
    static float Max(const glm::vec2& range) { return range.x > range.y ? range.x : range.y; }

    // Per component: 0 where it is above 0, else 1.
    static glm::vec3 NormalizeInvert(const glm::vec3& v) {
        return {v.x > 0.f ? 0.f : 1.f, v.y > 0.f ? 0.f : 1.f, v.z > 0.f ? 0.f : 1.f};
    }
    static glm::vec2 NormalizeInvert(const glm::vec2& v) {
        return {v.x > 0.f ? 0.f : 1.f, v.y > 0.f ? 0.f : 1.f};
    }
};

}  // namespace Marvek::Core::Extentions
