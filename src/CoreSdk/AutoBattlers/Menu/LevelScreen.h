#pragma once

#include "CoreSdk/Core/UI/Popups/TypePopup.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::AutoBattlers::Menu {

// The level tab's screen; it only holds its labels and icon.
class LevelScreen : public Marvek::Core::UI::Popups::TypePopup {
    PLATFORM_OBJECT(LevelScreen, Marvek::Core::UI::Popups::TypePopup)

    Platform::Ref<Platform::Label> _levelIndexLabel;
    Platform::Ref<Platform::Label> _levelNameLabel;
    Platform::Ref<Platform::Image> _levelIcon;
};

// A level choice on the level screen; its click does nothing yet.
class LevelSelectButton : public Platform::Component {
    PLATFORM_OBJECT(LevelSelectButton, Platform::Component)
};

}  // namespace CoreSdk::AutoBattlers::Menu
