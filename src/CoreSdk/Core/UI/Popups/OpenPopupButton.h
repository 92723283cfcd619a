#pragma once

#include <string>

#include "CoreSdk/Core/UI/Popups/BasePopup.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/Utilities/ButtonListener.h"

namespace Marvek::Core::UI::Popups {

// Toggles a popup on every click of its button: the referenced popup, or the screen popup the
// storage finds by `_id`. A click that finds no popup does nothing.
class OpenPopupButton : public CoreSdk::Core::Utilities::ButtonListener {
    PLATFORM_OBJECT(OpenPopupButton, CoreSdk::Core::Utilities::ButtonListener)

    bool _byReference = false;
    std::string _id;
    Platform::Ref<BasePopup> _popup;
    Platform::Ref<PopupStorage> upgradeManager;
    static void DeclareBinds(Platform::BindTable<OpenPopupButton>& t) {
        t.Add(&OpenPopupButton::upgradeManager, "upgradeManager");
    }

    void OnClick() override;
};

}  // namespace Marvek::Core::UI::Popups
