/*
 * Adds itself to the other popup's showBlocker when its own popup starts showing and leaves it at
 * hideCompleted, after the hide animation.
 */
#include "CoreSdk/Core/UI/Popups/PopupGuard.h"

#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::UI::Popups {

BasePopup* PopupGuard::popup() {
    if (!_popupLooked) {
        // Set even when nothing is found, so the search runs once.
        _popupLooked = true;
        _popup = Platform::Ref<BasePopup>(sceneObject().GetComponent<BasePopup>());
    }
    return _popup.get();
}

void PopupGuard::OnEnable() {
    BasePopup* p = popup();
    if (!p) return;
    p->showStarted.On(this, &PopupGuard::OnShow);
    p->hideCompleted.On(this, &PopupGuard::OnHide);
    _subscribed = Platform::Ref<BasePopup>(p);
}

void PopupGuard::OnDisable() {
    if (BasePopup* p = _subscribed.get()) {
        p->showStarted.Off(this, &PopupGuard::OnShow);
        p->hideCompleted.Off(this, &PopupGuard::OnHide);
    }
    _subscribed = nullptr;
}

void PopupGuard::OnShow() {
    BasePopup* guarded = GetPopupToGuardFrom();
    if (!guarded) return;
    // Read before Hide, which flips isHidden.
    _previouslyShown = !guarded->isHidden();
    guarded->showBlocker.Add(*this);
    guarded->Hide();
}

void PopupGuard::OnHide() {
    BasePopup* guarded = GetPopupToGuardFrom();
    if (!guarded) return;
    // Must precede Show, which returns early while the blocker holds a sender.
    guarded->showBlocker.Remove(*this);
    if (_previouslyShown) guarded->Show();
    _previouslyShown = false;
}

}  // namespace Marvek::Core::UI::Popups
