/*
 * Turns a click into showing or hiding the bound popup, depending on the popup's own hidden state;
 * without a popup the click does nothing.
 */
#include "GameCore/Game/Scripts/Producers/OpenProducerPopup.h"

#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"

namespace GameCore::Game::Scripts::Producers {

void OpenProducerPopup::DeclareBinds(Platform::BindTable<OpenProducerPopup>& t) {
    t.Add(&OpenProducerPopup::popup, "popup");
}

void OpenProducerPopup::OnClick() {
    UpgradePointPopup* p = popup.get();
    if (!p) return;
    if (p->isHidden())
        p->Show();
    else
        p->Hide();
}

}  // namespace GameCore::Game::Scripts::Producers
