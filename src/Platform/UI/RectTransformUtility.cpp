/*
 * Converts between screen points and rectangles by casting a ray onto the rectangle's plane. A
 * screen point becomes a ray, the ray a world point, the world point a local one, and the hit test
 * compares that with the local rectangle; each stage passes on the failure of the one before. The
 * corner and centre queries go the other way, from the local rectangle out to world space.
 */
#include "Platform/UI/RectTransformUtility.h"

#include <cmath>

#include "Platform/Core/Transform.h"
#include "Platform/Rendering/Camera.h"

namespace Platform {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const glm::vec2& screenPoint) {
    if (camera) return camera->ScreenPointToRay(screenPoint);
    return Ray{glm::vec3(screenPoint, 0.f), glm::vec3(0.f, 0.f, 1.f)};
}

std::optional<glm::vec3> RectTransformUtility::Intersect(const RectTransform& rect, const Ray& ray,
                                                         bool needsFront) {
    const glm::vec3 normal = rect.forward();
    const float denom = glm::dot(ray.direction, normal);
    // A ray nearly parallel to the plane has no usable crossing, and dividing by so small a number
    // would throw the point far off.
    if (!std::isfinite(denom) || std::abs(denom) < 1e-6f) return std::nullopt;
    // Distance along the normal over speed along it: a plane 10 units ahead, met at a denom of
    // 0.5, gives t = 20.
    const float t = glm::dot(rect.position() - ray.origin, normal) / denom;
    if (!std::isfinite(t) || (needsFront && t < 0.f)) return std::nullopt;
    return ray.GetPoint(t);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const glm::vec2& screenPoint,
                                                              const Camera* camera, glm::vec3& worldPoint) {
    // Without a camera the ray is a line along Z: elements meet it wherever their depth is.
    auto hit = Intersect(rect, ScreenPointToRay(camera, screenPoint), camera != nullptr);
    if (!hit) return false;
    // Written only on a hit, so on failure the caller's variable keeps what it held.
    worldPoint = *hit;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const glm::vec2& screenPoint,
                                                              const Camera* camera, glm::vec2& localPoint) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const glm::vec3 local = rect.InverseTransformPoint(world);
    // A rectangle scaled to nothing has no local space.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = glm::vec2(local);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        const glm::vec2& screenPoint, const Camera* camera) {
    glm::vec2 local;
    // The conversion has to come first, since local is unset until it succeeds.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           GetLocalRect(rect).Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint) {
    if (camera) return glm::vec2(camera->WorldToScreenPoint(worldPoint));
    return glm::vec2(worldPoint);
}

Rect RectTransformUtility::GetLocalRect(const RectTransform& rect) {
    const glm::vec2 size = rect.size();
    // The pivot is a fraction of the size: pivot (0.5, 0.5) and size 200 by 100 put the lower-left
    // corner at (-100, -50).
    const glm::vec2 origin = -rect.pivot() * size;
    return Rect{origin.x, origin.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransformUtility::GetWorldCorners(const RectTransform& rect) {
    const Rect r = GetLocalRect(rect);
    return {rect.TransformPoint({r.xMin(), r.yMin(), 0.f}), rect.TransformPoint({r.xMin(), r.yMax(), 0.f}),
            rect.TransformPoint({r.xMax(), r.yMax(), 0.f}), rect.TransformPoint({r.xMax(), r.yMin(), 0.f})};
}

glm::vec3 RectTransformUtility::WorldCenter(const RectTransform& rect) {
    return rect.TransformPoint(glm::vec3(GetLocalRect(rect).center(), 0.f));
}

}  // namespace Platform
