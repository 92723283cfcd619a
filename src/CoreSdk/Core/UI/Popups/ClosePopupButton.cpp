/*
 * Forwards clicks to the popup's Hide and mirrors its hideBlocker in the button's scale and
 * interactable state. OnEnable makes the subscriptions and remembers the exact button and popup it
 * used, so OnDisable undoes them on those same objects.
 */
#include "CoreSdk/Core/UI/Popups/ClosePopupButton.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::UI::Popups {

using Platform::Ref;
using Platform::Tweening::Ease;
using Platform::Tweening::Tweens;

namespace {
constexpr float kZoomDuration = 0.35f;
}

Platform::Button* ClosePopupButton::button() {
    // An empty result is not remembered: the search repeats on the next call until a button is
    // found.
    if (!_buttonCashed) _buttonCashed = Ref<Platform::Button>(sceneObject().GetComponent<Platform::Button>());
    return _buttonCashed.get();
}

BasePopup* ClosePopupButton::popup() {
    if (!_popupCashed) _popupCashed = Ref<BasePopup>(sceneObject().GetComponentInParent<BasePopup>(true));
    return _popupCashed.get();
}

void ClosePopupButton::OnEnable() {
    BasePopup* target = popup();
    if (!target) return;
    if (Platform::Button* b = button()) {
        _listenedButton = Ref<Platform::Button>(b);
        _listenerId = b->onClick().Add([self = Ref<ClosePopupButton>(this)] {
            ClosePopupButton* me = self.get();
            // Goes through the subscribed popup, which OnDisable clears, rather than the cached
            // one.
            if (BasePopup* p = me ? me->_subscribedPopup.get() : nullptr) p->Hide();
        });
    }
    target->hideBlocker.onBlock.On(this, &ClosePopupButton::OnHideBlock);
    target->hideBlocker.onUnblock.On(this, &ClosePopupButton::OnHideUnblock);
    _subscribedPopup = Ref<BasePopup>(target);
    // The signals report only changes, so a block that began while this button was disabled has to
    // be applied here.
    if (target->hideBlocker.isBlocked()) {
        OnHideBlock();
    } else {
        OnHideUnblock();
    }
}

void ClosePopupButton::OnDisable() {
    if (Platform::Button* b = _listenedButton.get()) b->onClick().Remove(_listenerId);
    _listenedButton = nullptr;
    _listenerId = 0;
    if (BasePopup* p = _subscribedPopup.get()) {
        p->hideBlocker.onBlock.Off(this, &ClosePopupButton::OnHideBlock);
        p->hideBlocker.onUnblock.Off(this, &ClosePopupButton::OnHideUnblock);
    }
    _subscribedPopup = nullptr;
}

void ClosePopupButton::OnHideBlock() {
    _hideTween.Kill();
    // Clicks are refused at once, not after the 0.35 s shrink.
    if (Platform::Button* b = button()) b->interactable(false);
    _hideTween = Tweens::Scale(transform(), 0.f, kZoomDuration).SetEase(Ease::InBack).SetLink(sceneObject());
}

void ClosePopupButton::OnHideUnblock() {
    // A shrink still running would compete with the growth for the same scale.
    _hideTween.Kill();
    if (Platform::Button* b = button()) b->interactable(true);
    _hideTween = Tweens::Scale(transform(), 1.f, kZoomDuration).SetEase(Ease::OutBack).SetLink(sceneObject());
}

}  // namespace Marvek::Core::UI::Popups
