/*
 * Decides when a badge's view is shown, from a price, a balance and the state of the target.
 * Subclasses supply the price through GetPrice and the condition through CanShow, and OnEnough and
 * OnNotEnough turn the outcome into Show or Hide. The card and producer badges also listen to
 * their targets between OnActivate and OnDeactivate, so they are evaluated again on events other
 * than a balance change.
 */
#include <limits>

#include "GameCore/Game/Scripts/Notifications/BuyZoneNotification.h"
#include "GameCore/Game/Scripts/Notifications/CardsNotification.h"
#include "GameCore/Game/Scripts/Notifications/Notification.h"
#include "GameCore/Game/Scripts/Notifications/ProducersUpgradeNotification.h"

namespace Game::Notifications {

// Show and Hide both take their sender from here, so they name the same one as long as the
// currency model stays the same.
const Platform::Object& Notification::sender() {
    if (auto* currency = currencyModel()) return *currency;
    return *this;
}

void Notification::OnEnough() {
    auto* v = view.get();
    if (!v) return;
    if (CanShow()) {
        v->Show(sender());
    } else {
        v->Hide(sender());
    }
}

void Notification::OnNotEnough() {
    if (auto* v = view.get()) v->Hide(sender());
}

float CardsNotification::GetPrice() {
    auto* button = talentButton.get();
    return button ? button->GetPrice() : std::numeric_limits<float>::infinity();
}

void CardsNotification::OnActivate() {
    Notification::OnActivate();
    // `_listenedButton` keeps a second activation from subscribing twice and remembers which
    // button to unhook from.
    if (auto* b = talentButton.get(); b && !_listenedButton) {
        b->onDrawn.On(this, &CardsNotification::Actualize);
        _listenedButton = talentButton;
    }
}

void CardsNotification::OnDeactivate() {
    Notification::OnDeactivate();
    if (auto* b = _listenedButton.get()) b->onDrawn.Off(this, &CardsNotification::Actualize);
    _listenedButton = nullptr;
}

float ProducersUpgradeNotification::GetPrice() {
    auto* point = upgradePoint.get();
    // No finite balance reaches infinity, whereas a price of 0 would make a missing point look
    // affordable.
    return point ? point->GetPrice() : std::numeric_limits<float>::infinity();
}

bool ProducersUpgradeNotification::CanShow() {
    auto* point = upgradePoint.get();
    return point && !point->IsFullUpgraded();
}

void ProducersUpgradeNotification::OnActivate() {
    Notification::OnActivate();
    if (auto* p = popup.get(); p && !_subscribedPopup) {
        p->showStarted.On(this, &ProducersUpgradeNotification::OnShowStarted);
        p->hideStarted.On(this, &ProducersUpgradeNotification::OnHideStarted);
        _subscribedPopup = popup;
    }
    // Hides the badge of a fully upgraded point at once, whatever the base activation came to.
    if (auto* point = upgradePoint.get(); point && point->IsFullUpgraded()) OnNotEnough();
}

void ProducersUpgradeNotification::OnDeactivate() {
    Notification::OnDeactivate();
    if (auto* p = _subscribedPopup.get()) {
        p->showStarted.Off(this, &ProducersUpgradeNotification::OnShowStarted);
        p->hideStarted.Off(this, &ProducersUpgradeNotification::OnHideStarted);
    }
    _subscribedPopup = nullptr;
}

void ProducersUpgradeNotification::OnShowStarted() {
    // The popup is the sender of this hold, so OnHideStarted has to remove it with the same
    // object.
    if (auto* v = view.get(); v && popup) v->showBlocker.Add(*popup);
    OnNotEnough();
}

void ProducersUpgradeNotification::OnHideStarted() {
    // The hold goes before Actualize, so that the new evaluation does not meet it.
    if (auto* v = view.get(); v && popup) v->showBlocker.Remove(*popup);
    Actualize();
}

}  // namespace Game::Notifications
