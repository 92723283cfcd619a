#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "Platform/Math/Ray.h"
#include "Platform/UI/Rect.h"

namespace Platform {

class Camera;
class RectTransform;

// Conversions between screen points and UI rectangles. `camera` is the camera the rectangle's
// canvas is seen through (Canvas::eventCamera, or the canvas's render camera); null for overlay
// canvases, whose world positions are screen pixels.
class RectTransformUtility {
public:
    // The ray a screen point casts: through the camera, or straight along +Z at the point's
    // pixel position when there is no camera.
    static Ray ScreenPointToRay(const Camera* camera, const glm::vec2& screenPoint);
    // Where that ray meets the rectangle's plane, in the rectangle's local space (origin at its
    // pivot). False when it does not meet the plane in front of the camera.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint,
                                                   const Camera* camera, glm::vec2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint,
                                                   const Camera* camera, glm::vec3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint,
                                             const Camera* camera);
    // A world position on screen: through the camera, or its x and y when there is none.
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);

    // The rectangle in its own local space.
    static Rect GetLocalRect(const RectTransform& rect);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    static std::array<glm::vec3, 4> GetWorldCorners(const RectTransform& rect);
    // The centre of the rectangle in world space (which is not the pivot unless it is centred).
    static glm::vec3 WorldCenter(const RectTransform& rect);

private:
    static std::optional<glm::vec3> Intersect(const RectTransform& rect, const Ray& ray, bool needsFront);
};

}  // namespace Platform
