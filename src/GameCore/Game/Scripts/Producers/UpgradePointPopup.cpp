/*
 * Opens the producer popup and keeps its widgets current while it is shown. OnShowStart refreshes
 * once and then listens to the point's changes; OnHideStart stops listening. In between, each
 * change goes through Actualize to the configured actualizer.
 */
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"

#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"

namespace GameCore::Game::Scripts::Producers {

void UpgradePointPopup::DeclareBinds(Platform::BindTable<UpgradePointPopup>& t) {
    t.Add(&UpgradePointPopup::upgradePoint, "upgradePoint");
}

void UpgradePointPopup::Show() {
    // Must precede the base Show; afterwards this popup would be among those being hidden.
    if (auto* storage = popupStorage.get()) storage->HideAllWorldPopups();
    TypePopup::Show();
}

void UpgradePointPopup::Actualize() {
    if (auto* actualizer = _actualizer.get()) actualizer->Actualize();
}

void UpgradePointPopup::OnShowStart() {
    Actualize();
    if (ProducersUpgradePoint* point = upgradePoint.get(); point && !_subscribed) {
        point->onChange.On(this, &UpgradePointPopup::Actualize);
        _subscribed = upgradePoint;
    }
}

void UpgradePointPopup::OnHideStart() {
    // Uses the remembered point, since upgradePoint may have been rebound while the popup was
    // open.
    if (ProducersUpgradePoint* point = _subscribed.get())
        point->onChange.Off(this, &UpgradePointPopup::Actualize);
    _subscribed = nullptr;
}

}  // namespace GameCore::Game::Scripts::Producers
