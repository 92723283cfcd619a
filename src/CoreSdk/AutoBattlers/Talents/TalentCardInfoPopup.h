/*
 * Declares the popup that explains one talent. The config passed to Show fills the card, and
 * `upgradeManager` supplies the model whose owned count goes into the description; the inherited
 * Show then opens the popup.
 */
#pragma once

#include <memory>

#include "CoreSdk/AutoBattlers/Talents/TalentCardView.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/UI/Popups/TypePopup.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::AutoBattlers::Talents {

// A talent's card and its present bonus (per-copy value times the owned copies).
class TalentCardInfoPopup : public Marvek::Core::UI::Popups::TypePopup {
    PLATFORM_OBJECT(TalentCardInfoPopup, Marvek::Core::UI::Popups::TypePopup)

    static constexpr const char* kValueColor = "#3BB143";

    Platform::Ref<TalentCardView> _card;
    Platform::Ref<Platform::Label> _description;
    Platform::Ref<TalentsManager> upgradeManager;
    static void DeclareBinds(Platform::BindTable<TalentCardInfoPopup>& t) {
        t.Add(&TalentCardInfoPopup::upgradeManager, "upgradeManager");
    }

    using TypePopup::Show;
    // A null config leaves the popup as it is, neither filled nor opened.
    void Show(std::shared_ptr<const SelectUpgrade::Configs::UpgradeConfig> config);
};

}  // namespace CoreSdk::AutoBattlers::Talents
