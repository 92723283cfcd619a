#pragma once

#include <string>

#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Image.h"

namespace CoreSdk::AutoBattlers::Menu {

// One tab of the menu's bar. Its button selects it while the tab is switched on; a tab that is
// not active is locked and only announces onLocked.
class MenuSelectorTab : public Platform::Component {
    PLATFORM_OBJECT(MenuSelectorTab, Platform::Component)

    Platform::Ref<Platform::Image> _icon;
    std::string _title;
    Platform::Ref<CoreSdk::Core::Api::IButton> _button;
    bool _active = true;
    bool _selectByDefault = false;

    bool selectedOnEnable() const { return _selectByDefault; }
    const std::string& title() const { return _title; }
    Platform::Image* icon() const { return _icon.get(); }
    // `_button`, or the first button on this object when none is set.
    CoreSdk::Core::Api::IButton* button();

    void Select();
    void Deselect();

    Marvek::Core::Signals::TheSignal<MenuSelectorTab*> onSelect;
    Marvek::Core::Signals::TheSignal<MenuSelectorTab*> onDeselect;
    Marvek::Core::Signals::TheSignal<> onLocked;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<CoreSdk::Core::Api::IButton> _subscribed;
};

}  // namespace CoreSdk::AutoBattlers::Menu
