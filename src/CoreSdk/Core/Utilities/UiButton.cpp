/*
 * Passes a platform button's clicks and changes of its interactable state on as the game's own
 * signals. The two accessors look their component up on first use, keep a handle to it and look
 * again when that handle is empty. OnEnable subscribes and OnDisable unsubscribes, sharing the
 * stored button and listener id.
 */
#include "CoreSdk/Core/Utilities/UiButton.h"

#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Utilities {

Platform::Button* UiButton::button() const {
    if (!_button) _button = Platform::Ref<Platform::Button>(sceneObject().GetComponent<Platform::Button>());
    return _button.get();
}

Platform::RectTransform* UiButton::rectTransform() const {
    if (!_rectTransform)
        _rectTransform = Platform::Ref<Platform::RectTransform>(sceneObject().rectTransform());
    return _rectTransform.get();
}

bool UiButton::interactable() const {
    const Platform::Button* b = button();
    return b && b->interactable();
}

void UiButton::interactable(bool value) {
    Platform::Button* b = button();
    if (!b || b->interactable() == value) return;
    b->interactable(value);
    onInteractableChange.Dispatch();
}

void UiButton::OnEnable() {
    Platform::Button* b = button();
    if (!b) return;
    // Kept apart from _button, which button() may fill anew, so that the id is removed from the
    // same button that issued it.
    _listenedButton = Platform::Ref<Platform::Button>(b);
    // The listener checks this component is still alive: the UI button may outlive it.
    _listenerId = b->onClick().Add([self = Platform::Ref<UiButton>(this)] {
        if (UiButton* me = self.get()) me->onClick.Dispatch();
    });
}

void UiButton::OnDisable() {
    if (Platform::Button* b = _listenedButton.get()) b->onClick().Remove(_listenerId);
    _listenedButton = nullptr;
    _listenerId = 0;
}

}  // namespace CoreSdk::Core::Utilities
