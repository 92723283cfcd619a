#pragma once

#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/UI/Popups/BasePopup.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::UI::Popups {

// Holds the level's pause from the start of its popup's show to the end of its hide.
class PopupPause : public Platform::Component {
    PLATFORM_OBJECT(PopupPause, Platform::Component)

    Platform::Ref<CoreSdk::Core::Pause::PauseManager> pauseManager;
    static void DeclareBinds(Platform::BindTable<PopupPause>& t) {
        t.Add(&PopupPause::pauseManager, "pauseManager");
    }

    BasePopup* popup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShow();
    void OnHide();

    Platform::Ref<BasePopup> _popup;
    bool _popupLooked = false;
    Platform::Ref<BasePopup> _subscribed;
};

}  // namespace Marvek::Core::UI::Popups
