#pragma once

#include "CoreSdk/Core/UI/Popups/BasePopup.h"
#include "GameCore/Game/Scripts/Misc/CameraSwipeController.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Misc {

// Holds the swipe camera from the start of its popup's show to the start of its hide.
class PopupSwipeBlocker : public Platform::Component {
    PLATFORM_OBJECT(PopupSwipeBlocker, Platform::Component)

    PopupSwipeBlocker() { frameCalls(Platform::FrameCalls::None); }

    Platform::Ref<CameraSwipeController> swipeController;
    static void DeclareBinds(Platform::BindTable<PopupSwipeBlocker>& t) {
        t.Add(&PopupSwipeBlocker::swipeController, "swipeController");
    }

    // The popup on the same object, looked up once.
    Marvek::Core::UI::Popups::BasePopup* popup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShowStarted();
    void OnHideStarted();

    Platform::Ref<Marvek::Core::UI::Popups::BasePopup> _popup;
    Platform::Ref<Marvek::Core::UI::Popups::BasePopup> _subscribed;
    bool _looked = false;
};

}  // namespace GameCore::Game::Scripts::Misc
