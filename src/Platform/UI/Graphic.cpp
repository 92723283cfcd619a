/*
 * Controls whether a graphic takes taps, and finds its canvas and its overall alpha.
 */
#include "Platform/UI/Graphic.h"

#include "Platform/Core/HierarchyVersion.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"

namespace Platform {

void Graphic::raycastTarget(bool value) {
    _raycastTarget = value;
    // The version goes up even when the flag keeps its value.
    HierarchyVersion::Bump();
}

RectTransform* Graphic::rectTransform() const {
    return sceneObject().rectTransform();
}

Canvas* Graphic::canvas() const {
    for (SceneObject* o = &sceneObject(); o; o = o->parent()) {
        // A switched-off canvas is passed over, and the search goes on above it.
        if (auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

float Graphic::effectiveAlpha() const {
    return _color.a * CanvasGroup::EffectiveAlpha(sceneObject());
}

}  // namespace Platform
