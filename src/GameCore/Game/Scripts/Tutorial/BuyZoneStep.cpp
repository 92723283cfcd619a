/*
 * Leads the player through one zone purchase by moving the spotlight as events arrive. OnStart
 * attaches the listeners, the first thrown box is kept in `_box`, and the opening of that box
 * completes the step. The popup, throw and purchase handlers do nothing unless the step is
 * launched, so late events have no effect.
 */
#include "GameCore/Game/Scripts/Tutorial/BuyZoneStep.h"

#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/UI/TutorialMask/TutorialMask.h"
#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/BuyObjects/BuyZonePopup.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Tutorial {

using ::Game::BuyObjects::BuyZonePopup;
using ::Game::BuyObjects::Box::BoxData;

BuyZoneStep::BuyZoneStep() = default;
BuyZoneStep::~BuyZoneStep() = default;

void BuyZoneStep::DeclareBinds(Platform::BindTable<BuyZoneStep>& t) {
    t.Add(&BuyZoneStep::thrower, "thrower");
}

bool BuyZoneStep::IsCompleted() {
    return _buyZone && _buyZone->completed();
}

void BuyZoneStep::OnStart() {
    auto* zone = _buyZone.get();
    if (!zone) return;
    // Buy throws every box before it announces the zone, so the first throw is this zone's.
    _waitingThrow = true;
    // Attached before the popup is looked at, so the purchase is followed whether or not the popup
    // is already open.
    if (auto* t = thrower.get())
        t->onThrow.Once(*this, [this](const std::shared_ptr<BoxData>& box) { OnThrow(box); });
    zone->onComplete.Once(*this, [this] { OnZoneBought(); });

    BuyZonePopup* popup = zone->popup.get();
    // A popup that is already open skips the zone spotlight. A missing one also falls through, and
    // OnPopupShown returns early for it.
    if (popup && popup->isHidden()) {
        if (auto* storage = popupStorage.get()) storage->WaitFor(*popup);
        Spotlight(zone->transform(), _zoneMask);
        popup->showStarted.Once(*this, [this] { OnPopupShown(); });
        return;
    }
    OnPopupShown();
}

void BuyZoneStep::OnPopupShown() {
    if (!launched()) return;
    auto* zone = _buyZone.get();
    BuyZonePopup* popup = zone ? zone->popup.get() : nullptr;
    if (!popup) return;
    popup->hideBlocker.Add(*this);
    if (auto* button = popup->button()) Spotlight(button->transform(), _popupMask);
}

void BuyZoneStep::OnThrow(const std::shared_ptr<BoxData>& box) {
    if (!launched() || !_waitingThrow || !box) return;
    _waitingThrow = false;
    // Kept because OnZoneBought needs the box's position after this callback has returned.
    _box = box;
    box->onComplete.Once(*this, [this] { OnBoxOpened(); });
}

void BuyZoneStep::OnZoneBought() {
    if (!launched()) return;
    // The box falls onto the unlocked object, not onto the zone: point where it lands.
    if (_box) {
        if (auto* mask = tutorialMask.get()) mask->ShowWorld(_box->position, _boxMask);
    } else if (auto* zone = _buyZone.get()) {
        // Without a thrown box there is no landing point, so the spotlight goes back to the zone.
        Spotlight(zone->transform(), _boxMask);
    }
}

void BuyZoneStep::OnBoxOpened() {
    _box = nullptr;
    Complete();
}

void BuyZoneStep::OnComplete() {
    if (auto* zone = _buyZone.get()) {
        if (BuyZonePopup* popup = zone->popup.get()) {
            // Released before Hide, so this step's own hold is no longer in place when the popup
            // is asked to close.
            popup->hideBlocker.Remove(*this);
            popup->Hide();
        }
    }
    HideSpotlight();
}

}  // namespace GameCore::Game::Scripts::Tutorial
