#pragma once

#include "CoreSdk/Core/UI/Popups/BasePopup.h"
#include "Platform/Core/Component.h"
#include "Platform/Tweening/Tween.h"
#include "Platform/UI/Button.h"

namespace Marvek::Core::UI::Popups {

// Closes the nearest popup in its object or parents. While that popup is hide-blocked the button
// is not interactable and shrinks away; it grows back when the block ends.
class ClosePopupButton : public Platform::Component {
    PLATFORM_OBJECT(ClosePopupButton, Platform::Component)

    Platform::Button* button();
    BasePopup* popup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHideBlock();
    void OnHideUnblock();

    Platform::Ref<Platform::Button> _buttonCashed;
    Platform::Ref<BasePopup> _popupCashed;
    Platform::Tweening::Tween _hideTween;
    Platform::Ref<Platform::Button> _listenedButton;
    Platform::Ref<BasePopup> _subscribedPopup;
    int _listenerId = 0;
};

}  // namespace Marvek::Core::UI::Popups
