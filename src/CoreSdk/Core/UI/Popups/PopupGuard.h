#pragma once

#include "CoreSdk/Core/UI/Popups/BasePopup.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::UI::Popups {

// While its own popup is shown it holds another popup hidden, and shows that one again after
// its own has hidden if it was shown before.
class PopupGuard : public Platform::Component {
    PLATFORM_OBJECT(PopupGuard, Platform::Component)

    BasePopup* popup();
    virtual BasePopup* GetPopupToGuardFrom() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    bool _previouslyShown = false;

private:
    void OnShow();
    void OnHide();

    Platform::Ref<BasePopup> _popup;
    bool _popupLooked = false;
    Platform::Ref<BasePopup> _subscribed;
};

}  // namespace Marvek::Core::UI::Popups
