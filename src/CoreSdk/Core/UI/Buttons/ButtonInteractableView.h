#pragma once

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace Marvek::Core::UI::Buttons {

// While switched on, plays its effect when the button becomes interactable and stops it when it
// stops being so. The state found at the switch-on is not shown: only changes are.
class ButtonInteractableView : public Platform::Component {
    PLATFORM_OBJECT(ButtonInteractableView, Platform::Component)

    Platform::Ref<CoreSdk::Core::Utilities::UiButton> _button;
    Platform::Ref<Fx::Effects::EffectPlayer> _player;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInteractableChange();

    Platform::Ref<CoreSdk::Core::Utilities::UiButton> _listened;
};

}  // namespace Marvek::Core::UI::Buttons
