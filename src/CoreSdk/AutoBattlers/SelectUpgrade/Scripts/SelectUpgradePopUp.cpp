#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"

#include "CoreSdk/Core/UI/Popups/PopupStorage.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts {

SelectUpgradePopUp::SelectUpgradePopUp() = default;
SelectUpgradePopUp::~SelectUpgradePopUp() = default;

bool SelectUpgradePopUp::CanShow() const {
    if (!isHidden() || showBlocker.isBlocked()) return false;
    const Marvek::Core::UI::Popups::PopupStorage* storage = popupStorage.get();
    return !storage || storage->CanShow(*this);
}

void SelectUpgradePopUp::StartRotate() {}

void SelectUpgradePopUp::Skip() {}

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts
