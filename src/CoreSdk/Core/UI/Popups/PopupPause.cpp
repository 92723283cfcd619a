/*
 * Turns its popup's showStarted and hideCompleted into Pause and Unpause calls that name this
 * component as the holder. The subscriptions last while it is enabled.
 */
#include "CoreSdk/Core/UI/Popups/PopupPause.h"

#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::UI::Popups {

BasePopup* PopupPause::popup() {
    if (!_popupLooked) {
        _popupLooked = true;
        _popup = Platform::Ref<BasePopup>(sceneObject().GetComponent<BasePopup>());
    }
    return _popup.get();
}

void PopupPause::OnEnable() {
    BasePopup* p = popup();
    if (!p) return;
    p->showStarted.On(this, &PopupPause::OnShow);
    p->hideCompleted.On(this, &PopupPause::OnHide);
    _subscribed = Platform::Ref<BasePopup>(p);
}

void PopupPause::OnDisable() {
    if (BasePopup* p = _subscribed.get()) {
        p->showStarted.Off(this, &PopupPause::OnShow);
        p->hideCompleted.Off(this, &PopupPause::OnHide);
    }
    _subscribed = nullptr;
}

void PopupPause::OnShow() {
    if (auto* manager = pauseManager.get()) manager->Pause(*this);
}

// Can run without an earlier OnShow, because a popup's Initialize also dispatches hideCompleted.
void PopupPause::OnHide() {
    if (auto* manager = pauseManager.get()) manager->Unpause(*this);
}

}  // namespace Marvek::Core::UI::Popups
