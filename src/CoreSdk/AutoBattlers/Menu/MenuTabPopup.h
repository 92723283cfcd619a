#pragma once

#include <string>

#include "CoreSdk/AutoBattlers/Menu/MenuSelectorTab.h"
#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"

namespace CoreSdk::AutoBattlers::Menu {

// Shows the screen popup named `_popupName` while the tab on this object is selected and hides it
// when the tab is deselected. An unknown name is reported once and otherwise ignored.
class MenuTabPopup : public CoreSdk::Core::Api::CallbackMono,
                     public CoreSdk::Core::Api::IOnEnable,
                     public CoreSdk::Core::Api::IOnDisable {
    PLATFORM_OBJECT(MenuTabPopup, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable)

    std::string _popupName;
    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _comingSoonPresenter;
    // The level's popup storage.
    Platform::Ref<Marvek::Core::UI::Popups::PopupStorage> upgradeManager;
    static void DeclareBinds(Platform::BindTable<MenuTabPopup>& t) {
        t.Add(&MenuTabPopup::upgradeManager, "upgradeManager");
    }

    MenuSelectorTab* selectorTab();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnSelect(MenuSelectorTab* tab);
    void OnDeselect(MenuSelectorTab* tab);

private:
    Marvek::Core::UI::Popups::BasePopup* popup();

    Platform::Ref<MenuSelectorTab> _selectorTab;
    bool _tabLookedUp = false;
    bool _reportedMissing = false;
};

}  // namespace CoreSdk::AutoBattlers::Menu
