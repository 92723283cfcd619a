#pragma once

#include "CoreSdk/Core/Api/IButton.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Utilities {

// The base of components that react to the button on their object: while switched on, every
// click of that button calls OnClick. The button is the first IButton on this object or its
// active descendants; without one the listener stays silent.
class ButtonListener : public Platform::Component {
    PLATFORM_OBJECT(ButtonListener, Platform::Component)

    Api::IButton* button();
    virtual void OnClick() = 0;

protected:
    // Subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Api::IButton> _buttonCached;
    Platform::Ref<Api::IButton> _subscribed;
};

}  // namespace CoreSdk::Core::Utilities
