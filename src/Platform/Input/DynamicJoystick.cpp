/*
 * Turns a finger's drag into a direction vector and moves two optional visuals to match. A press
 * fixes the centre and then runs the drag code, so both paths compute the input in one place.
 * Release and disabling both zero the input, but only release moves the handle back.
 */
#include "Platform/Input/DynamicJoystick.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransformUtility.h"

namespace Platform {

void DynamicJoystick::radius(float value) {
    if (std::isfinite(value) && value > 0.f) _radius = value;
}

void DynamicJoystick::deadZone(float value) {
    if (std::isfinite(value)) _deadZone = std::clamp(value, 0.f, 1.f);
}

void DynamicJoystick::moveThreshold(float value) {
    if (std::isfinite(value) && value >= 0.f) _moveThreshold = value;
}

// The screen point is projected onto the rectangle's own plane with the canvas's event camera, or
// a null camera without a canvas. If the projection fails, the visual stays where it was.
void DynamicJoystick::Place(const Ref<RectTransform>& rect, const glm::vec2& screenPoint) {
    RectTransform* rt = rect.get();
    if (!rt) return;
    const Canvas* canvas = sceneObject().GetComponentInParent<Canvas>();
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    glm::vec3 world;
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint, cam, world))
        rt->position(world);
}

void DynamicJoystick::OnPointerDown(const PointerEventData& e) {
    _pressed = true;
    _center = e.position;
    Place(_background, _center);
    OnDrag(e);
}

void DynamicJoystick::OnDrag(const PointerEventData& e) {
    if (!_pressed) return;
    glm::vec2 d = (e.position - _center) / _radius;
    const float m = glm::length(d);
    // With radius 100 and threshold 1, a finger 150 pixels to the right gives m = 1.5, so the
    // centre moves 50 pixels and d becomes 1. A threshold of 0 keeps the centre fixed.
    if (m > _moveThreshold && _moveThreshold > 0.f) {
        _center += d / m * (m - _moveThreshold) * _radius;
        Place(_background, _center);
        d = (e.position - _center) / _radius;
    }
    const float len = glm::length(d);
    if (len < _deadZone) {
        d = glm::vec2(0.f);
    } else if (len > 1.f) {
        d /= len;
    }
    _input = d;
    Place(_handle, _center + _input * _radius);
}

void DynamicJoystick::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    _input = glm::vec2(0.f);
    Place(_handle, _center);
}

void DynamicJoystick::OnDisable() {
    _pressed = false;
    _input = glm::vec2(0.f);
}

}  // namespace Platform
