/*
 * Chooses Show or Hide by isHidden, which flips as a transition starts, so a click during an
 * animation asks for the reverse.
 */
#include "CoreSdk/Core/UI/Popups/OpenPopupButton.h"

namespace Marvek::Core::UI::Popups {

void OpenPopupButton::OnClick() {
    BasePopup* popup = nullptr;
    if (_byReference) {
        popup = _popup.get();
    } else if (PopupStorage* storage = upgradeManager.get()) {
        popup = storage->Get(_id);
    }
    if (!popup) return;
    if (popup->isHidden()) {
        popup->Show();
    } else {
        popup->Hide();
    }
}

}  // namespace Marvek::Core::UI::Popups
