#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/EventHandlers.h"

namespace Platform {

// An on-screen joystick whose knob appears wherever the finger lands inside its area (the object's
// raycast-target graphic catches the touches). Dragging gives a direction of length at most 1:
// (finger − centre) / radius, with radius in screen pixels; beyond moveThreshold radii the centre
// follows the finger. Lifting the finger returns the values to 0.
class DynamicJoystick : public Component,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler {
    PLATFORM_OBJECT(DynamicJoystick, Component, IPointerDownHandler, IDragHandler, IPointerUpHandler)

    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    glm::vec2 Direction() const { return _input; }

    // Screen pixels from the centre to full deflection (> 0).
    float radius() const { return _radius; }
    void radius(float value);
    // Deflections below this fraction read 0.
    float deadZone() const { return _deadZone; }
    void deadZone(float value);
    float moveThreshold() const { return _moveThreshold; }
    void moveThreshold(float value);
    // Optional visuals: the background is put at the centre and the handle at the deflection.
    void background(RectTransform* rect) { _background.Reset(rect); }
    void handle(RectTransform* rect) { _handle.Reset(rect); }
    bool pressed() const { return _pressed; }
    // Screen position of the knob's centre while pressed.
    glm::vec2 center() const { return _center; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    void Place(const Ref<RectTransform>& rect, const glm::vec2& screenPoint);

    glm::vec2 _input{0.f};
    glm::vec2 _center{0.f};
    bool _pressed = false;
    float _radius = 100.f;
    float _deadZone = 0.f;
    float _moveThreshold = 1.f;
    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;
};

}  // namespace Platform
