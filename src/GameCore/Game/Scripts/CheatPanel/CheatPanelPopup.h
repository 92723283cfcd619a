#pragma once

#include "CoreSdk/Core/UI/Popups/TypePopup.h"

namespace GameCore::Game::Scripts::CheatPanel {

// The developers' panel: its buttons complete the level, pay soft currency and speed the economy.
class CheatPanelPopup : public Marvek::Core::UI::Popups::TypePopup {
    PLATFORM_OBJECT(CheatPanelPopup, Marvek::Core::UI::Popups::TypePopup)
};

}  // namespace GameCore::Game::Scripts::CheatPanel
