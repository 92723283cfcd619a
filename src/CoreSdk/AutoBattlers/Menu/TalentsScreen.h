#pragma once

#include "CoreSdk/Core/UI/Popups/TypePopup.h"

namespace CoreSdk::AutoBattlers::Menu {

// The talents tab's screen: the card draw and the collection.
class TalentsScreen : public Marvek::Core::UI::Popups::TypePopup {
    PLATFORM_OBJECT(TalentsScreen, Marvek::Core::UI::Popups::TypePopup)
};

}  // namespace CoreSdk::AutoBattlers::Menu
