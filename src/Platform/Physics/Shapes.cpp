/*
 * Finds where a unit-length ray first enters a sphere, capsule or box, as a distance along it and
 * an outward normal. An origin inside the shape or a miss gives no result. The capsule test reuses
 * the sphere test for its ends and expects the segment and radius that WorldCapsule builds from
 * local values.
 */
#include "Platform/Physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::Shapes {

namespace {

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= 0.f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 0.f ? v / len : glm::vec3(0.f, 1.f, 0.f);
}

}  // namespace

std::optional<ShapeHit> RaySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center,
                                  float radius) {
    if (!(radius > 0.f)) return std::nullopt;
    const glm::vec3 oc = origin - center;
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c <= 0.f) return std::nullopt;  // starts inside
    const float b = glm::dot(oc, dir);
    if (b > 0.f) return std::nullopt;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0.f) return std::nullopt;
    // The smaller root of t*t + 2*b*t + c = 0 is the entry point. From (0, 0, -5) along +z to a
    // unit sphere at the origin, c is 24, b is -5, disc is 1 and t is 4.
    const float t = -b - std::sqrt(disc);
    if (t < 0.f) return std::nullopt;
    return ShapeHit{t, SafeNormalize(origin + dir * t - center)};
}

std::optional<ShapeHit> RayCapsule(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a,
                                   const glm::vec3& b, float radius) {
    if (!(radius > 0.f)) return std::nullopt;
    if (glm::length(origin - ClosestOnSegment(origin, a, b)) <= radius) return std::nullopt;  // starts inside

    // Both end spheres and the cylinder lie within the capsule, so the smallest distance is where
    // the ray enters it.
    float best = std::numeric_limits<float>::infinity();
    // The rounded ends.
    for (const glm::vec3& end : {a, b}) {
        if (auto h = RaySphere(origin, dir, end, radius)) best = std::min(best, h->distance);
    }
    // The cylindrical body, unless the ray runs along the axis (the ends then come first).
    const glm::vec3 ba = b - a;
    const float baba = glm::dot(ba, ba);
    if (baba > 0.f) {
        const glm::vec3 oa = origin - a;
        const float bard = glm::dot(ba, dir);
        const float baoa = glm::dot(ba, oa);
        // The quadratic for the endless cylinder around the axis, scaled by baba to avoid
        // divisions. A is baba times the squared sine of the angle between ray and axis, so the
        // near-parallel test below does not depend on the capsule's length.
        const float A = baba - bard * bard;
        if (A > 1e-8f * baba) {
            const float B = baba * glm::dot(dir, oa) - baoa * bard;
            const float C = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
            const float h = B * B - A * C;
            if (h >= 0.f) {
                const float t = (-B - std::sqrt(h)) / A;
                const float y = baoa + t * bard;
                // y is the fraction along the axis times baba, so this range keeps only hits
                // between the two ends.
                if (t >= 0.f && y > 0.f && y < baba) best = std::min(best, t);
            }
        }
    }
    if (!std::isfinite(best)) return std::nullopt;
    const glm::vec3 p = origin + dir * best;
    return ShapeHit{best, SafeNormalize(p - ClosestOnSegment(p, a, b))};
}

std::optional<ShapeHit> RayBox(const glm::vec3& origin, const glm::vec3& dir, const glm::mat4& toWorld,
                               const glm::vec3& half) {
    // Degenerate placements (a zero scale) have no inverse and no volume to hit.
    if (std::abs(glm::determinant(toWorld)) < 1e-12f) return std::nullopt;
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // An affine map keeps the ray parameter: local o + t d is the image of world o + t d.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(dir, 0.f));
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
            continue;
        }
        // With scale 2, half 0.5 and a ray from x -5 along +x, o is -2.5 and d is 0.5, so t0 is 4,
        // the world distance to the face at -1.
        float t0 = (-half[i] - o[i]) / d[i];
        float t1 = (half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is in the box only once it is inside all three pairs of faces, so the latest
        // entry names the face hit.
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return std::nullopt;
    }
    if (enterAxis < 0 || tEnter < 0.f) return std::nullopt;  // parallel inside, or starts inside
    glm::vec3 localNormal(0.f);
    localNormal[enterAxis] = d[enterAxis] > 0.f ? -1.f : 1.f;
    // Normals need the inverse transpose of toWorld to stay perpendicular under uneven scale;
    // toLocal is already the inverse.
    const glm::vec3 worldNormal = glm::transpose(glm::mat3(toLocal)) * localNormal;
    return ShapeHit{tEnter, SafeNormalize(worldNormal)};
}

CapsuleSegment WorldCapsule(const glm::mat4& localToWorld, const glm::vec3& lossyScale,
                            const glm::vec3& center, float radius, float height, int axis) {
    const glm::vec3 s = glm::abs(lossyScale);
    const int o1 = (axis + 1) % 3;
    const int o2 = (axis + 2) % 3;
    const float r = radius * std::max(s[o1], s[o2]);
    const float h = height * s[axis];
    // The height includes both round ends, so they are taken off. Axis 1, radius 0.5, height 2 and
    // scale (1, 3, 2) give r 1, h 6 and halfSegment 2. A capsule shorter than its width becomes a
    // sphere.
    const float halfSegment = std::max(h * 0.5f - r, 0.f);
    const glm::vec3 c = glm::vec3(localToWorld * glm::vec4(center, 1.f));
    glm::vec3 localAxis(0.f);
    localAxis[axis] = 1.f;
    const glm::vec3 worldAxis = SafeNormalize(glm::vec3(localToWorld * glm::vec4(localAxis, 0.f)));
    return CapsuleSegment{c - worldAxis * halfSegment, c + worldAxis * halfSegment, r};
}

}  // namespace Platform::Shapes
