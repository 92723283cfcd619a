#pragma once

#include "CoreSdk/Core/UI/Popups/TypePopup.h"

namespace CoreSdk::AutoBattlers::Talents {

// The popup that shows the talent of a draw; its content holds the TalentDrawer.
class TalentCardDrawPopup : public Marvek::Core::UI::Popups::TypePopup {
    PLATFORM_OBJECT(TalentCardDrawPopup, Marvek::Core::UI::Popups::TypePopup)
};

}  // namespace CoreSdk::AutoBattlers::Talents
