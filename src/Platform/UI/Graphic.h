#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"

namespace Platform {

class Canvas;
class RectTransform;

// Something a canvas draws over the rectangle of its object: the base of images, shape images and
// labels. A graphic that is a raycast target catches taps inside its rectangle.
class Graphic : public Component {
    PLATFORM_OBJECT(Graphic, Component)

    const glm::vec4& color() const { return _color; }
    void color(const glm::vec4& value) { _color = value; }
    bool raycastTarget() const { return _raycastTarget; }
    void raycastTarget(bool value);

    // Null when the object has a plain transform.
    RectTransform* rectTransform() const;
    // The nearest switched-on canvas on this object or above it; null when there is none (the
    // graphic is then neither drawn nor hit).
    Canvas* canvas() const;
    // The colour's alpha times the canvas groups' alpha.
    float effectiveAlpha() const;

private:
    glm::vec4 _color{1.f, 1.f, 1.f, 1.f};
    bool _raycastTarget = true;
};

}  // namespace Platform
