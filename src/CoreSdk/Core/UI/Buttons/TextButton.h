#pragma once

#include <string>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace Marvek::Core::UI::Buttons {

// A UI button with a text: its clicks become `onClick` while this component is switched on.
class TextButton : public Platform::Component {
    PLATFORM_OBJECT(TextButton, Platform::Component)

    Signals::TheSignal<> onClick;

    // Write the label (nothing without one).
    void SetText(int number);
    void SetText(const std::string& text);
    // The label read as a whole number; 0 for anything else (or no label).
    int GetInt();

    // The button on its object and the first label in its children (inactive ones included),
    // looked up on first use.
    Platform::Button* button();
    Platform::Label* label();

    // A whole decimal number with an optional sign and surrounding white space; nothing else.
    static bool TryParseInt(const std::string& text, int& value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Platform::Button> _buttonCashed;
    Platform::Ref<Platform::Label> _labelCashed;
    bool _buttonLooked = false;
    bool _labelLooked = false;
    Platform::Ref<Platform::Button> _listened;
    int _listenerId = 0;
};

}  // namespace Marvek::Core::UI::Buttons
