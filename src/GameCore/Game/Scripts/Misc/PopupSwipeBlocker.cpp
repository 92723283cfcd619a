/*
 * Passes a popup's show and hide signals on to the camera's blocker, with this component as the
 * sender. It listens from enable to disable, and disabling also gives up the hold.
 */
#include "GameCore/Game/Scripts/Misc/PopupSwipeBlocker.h"

#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Misc {

using Marvek::Core::UI::Popups::BasePopup;

BasePopup* PopupSwipeBlocker::popup() {
    // The flag, not the Ref, records the lookup, so an object without a popup is searched only
    // once.
    if (!_looked) {
        _looked = true;
        _popup = Platform::Ref<BasePopup>(sceneObject().GetComponent<BasePopup>());
    }
    return _popup.get();
}

void PopupSwipeBlocker::OnEnable() {
    BasePopup* p = popup();
    if (!p || _subscribed) return;
    p->showStarted.On(this, &PopupSwipeBlocker::OnShowStarted);
    p->hideStarted.On(this, &PopupSwipeBlocker::OnHideStarted);
    // Serves both as the guard against subscribing twice and as the popup to unhook from.
    _subscribed = Platform::Ref<BasePopup>(p);
}

void PopupSwipeBlocker::OnDisable() {
    if (BasePopup* p = _subscribed.get()) {
        p->showStarted.Off(this, &PopupSwipeBlocker::OnShowStarted);
        p->hideStarted.Off(this, &PopupSwipeBlocker::OnHideStarted);
    }
    _subscribed = nullptr;
    // Switched off while its popup is shown, it would never hear the hide: let the camera go.
    if (auto* c = swipeController.get()) c->blocker.Remove(*this);
}

void PopupSwipeBlocker::OnShowStarted() {
    if (auto* c = swipeController.get()) c->blocker.Add(*this);
}

void PopupSwipeBlocker::OnHideStarted() {
    if (auto* c = swipeController.get()) c->blocker.Remove(*this);
}

}  // namespace GameCore::Game::Scripts::Misc
