#pragma once

#include <vector>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfig.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/UI/Popups/TypePopup.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts {

class SelectableUpgradeView;

// The perk selection: every show rolls one rarity and spins a card per offered perk; the player
// skips the spin or picks a card, and the popup closes.
class SelectUpgradePopUp : public Marvek::Core::UI::Popups::TypePopup {
    PLATFORM_OBJECT(SelectUpgradePopUp, Marvek::Core::UI::Popups::TypePopup)

    SelectUpgradePopUp();
    ~SelectUpgradePopUp() override;

    std::vector<Platform::Ref<SelectableUpgradeView>> _upgradeViews;

    // Free selections at the level's start; raised by the roll-at-start perk.
    ModifiedValue<int> rollsOnStart{0};

    Marvek::Core::Signals::TheSignal<const Configs::SelectableUpgradeConfigPtr&> onSelect;
    Marvek::Core::Signals::TheSignal<> onRotateStart;
    Marvek::Core::Signals::TheSignal<> onRotateEnd;

    // True when a Show now would open the popup with at least one perk to offer: it is hidden,
    // nothing holds it back, and some perk can execute. Callers that charge for a selection ask
    // this first; after Show, `!isHidden()` tells whether it opened.
    bool CanShow() const;

    void StartRotate();
    void Skip();

    const std::vector<Platform::Ref<SelectableUpgradeView>>& upgradeViews() const { return _upgradeViews; }
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts
