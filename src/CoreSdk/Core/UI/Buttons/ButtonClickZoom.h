#pragma once

#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Sounds/WidgetSounds.h"
#include "CoreSdk/Core/Tools/Haptic/IHapticService.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace Marvek::Core::UI::Buttons {

// The feedback of a button press: a scale punch of the button (0.35 s), the selection haptic
// and the pop sound. A click while its punch still runs gives no feedback (the click itself
// still acts).
class ButtonClickZoom : public Platform::Component {
    PLATFORM_OBJECT(ButtonClickZoom, Platform::Component)

    float _punchMultiplayer = 1.f;
    bool _haptic = true;
    bool _sound = true;

    Platform::Ref<CoreSdk::Core::Tools::Haptic::IHapticService> hapticService;
    Platform::Ref<CoreSdk::Core::Sounds::PopSound> sound;
    static void DeclareBinds(Platform::BindTable<ButtonClickZoom>& t) {
        t.Add(&ButtonClickZoom::hapticService, "hapticService");
        t.Add(&ButtonClickZoom::sound, "sound");
    }

    // The button on its own object, looked up on first use.
    CoreSdk::Core::Api::IButton* button();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    Platform::Ref<CoreSdk::Core::Api::IButton> _buttonCashed;
    bool _buttonLooked = false;
    Platform::Ref<CoreSdk::Core::Api::IButton> _listened;
};

}  // namespace Marvek::Core::UI::Buttons
