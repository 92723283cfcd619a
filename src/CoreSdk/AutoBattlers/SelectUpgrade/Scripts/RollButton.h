#pragma once

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/ReRollButton.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts {

// A re-roll button that shows its whole price.
class RollButton : public ReRollButton {
    PLATFORM_OBJECT(RollButton, ReRollButton)

    Platform::Ref<Platform::Label> _textLabel;

protected:
    void OnEnable() override;
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts
