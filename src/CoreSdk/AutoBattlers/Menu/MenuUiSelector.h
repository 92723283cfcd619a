#pragma once

#include <vector>

#include "CoreSdk/AutoBattlers/Menu/MenuSelectorTab.h"
#include "CoreSdk/AutoBattlers/Menu/MenuSelectorView.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::AutoBattlers::Menu {

// The menu's tab bar: knows the current tab and moves the highlight under it. While `blocker`
// holds any sender the selector ignores tab clicks (the tab's own subscribers still hear them).
// A scene module, so that the tutorial can bind it.
class MenuUiSelector : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(MenuUiSelector, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    std::vector<Platform::Ref<MenuSelectorTab>> _tabs;
    Platform::Ref<MenuSelectorView> _selectorView;

    MenuSelectorTab* currentTab() const { return _currentTab.get(); }
    Marvek::Core::Utilities::Blocker blocker;
    Marvek::Core::Signals::TheSignal<MenuSelectorTab*> onTabSelect;

    // Re-selecting the current tab deselects it first, as any other change does.
    void OnSelect(MenuSelectorTab* tab);

protected:
    // Switching on applies the default tab again.
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<MenuSelectorTab> _currentTab;
};

}  // namespace CoreSdk::AutoBattlers::Menu
