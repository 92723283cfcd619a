#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/TypeInfo.h"

namespace Platform {

// What the event system tells a UI component about one pointer (a finger or the mouse).
struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;  // the finger id of a touch, or kMousePointerId
    glm::vec2 position{0.f};          // screen pixels, lower-left origin
    glm::vec2 delta{0.f};             // movement this frame
    glm::vec2 pressPosition{0.f};
    Ref<SceneObject> pointerPress;  // the object that received the press
};

// Components implement these to receive pointer events on their object (or on a child that is
// a raycast target without a handler of its own).
class IPointerDownHandler {
    PLATFORM_INTERFACE(IPointerDownHandler)
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
    PLATFORM_INTERFACE(IPointerUpHandler)
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Every frame the pressed pointer moves, to the object that took the press.
class IDragHandler {
    PLATFORM_INTERFACE(IDragHandler)
    virtual void OnDrag(const PointerEventData& e) = 0;
};

// A press and a release over the same handler.
class IPointerClickHandler {
    PLATFORM_INTERFACE(IPointerClickHandler)
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace Platform
