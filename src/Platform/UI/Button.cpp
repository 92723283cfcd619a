/*
 * Passes a pointer click to the listeners when the button is active and interactable, counting it
 * first so they see the new total.
 */
#include "Platform/UI/Button.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/UI/CanvasGroup.h"

namespace Platform {

bool Button::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(sceneObject());
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ++_clickCount;
    _onClick.Invoke();
}

}  // namespace Platform
