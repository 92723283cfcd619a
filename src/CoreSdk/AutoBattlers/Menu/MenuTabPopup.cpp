/*
 * Ties a tab's select and deselect signals to showing and hiding a popup fetched by name from the
 * storage. Activation finds the tab, applies its default selection and subscribes; deactivation
 * removes the same two handlers. The popup is fetched again on each signal, while the tab is
 * looked up once.
 */
#include "CoreSdk/AutoBattlers/Menu/MenuTabPopup.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::AutoBattlers::Menu {

MenuSelectorTab* MenuTabPopup::selectorTab() {
    // The flag, not the ref, marks the lookup as done, so an object without a tab is not searched
    // again.
    if (!_tabLookedUp) {
        _tabLookedUp = true;
        _selectorTab = Platform::Ref<MenuSelectorTab>(sceneObject().GetComponent<MenuSelectorTab>());
    }
    return _selectorTab.get();
}

Marvek::Core::UI::Popups::BasePopup* MenuTabPopup::popup() {
    Marvek::Core::UI::Popups::PopupStorage* storage = upgradeManager.get();
    Marvek::Core::UI::Popups::BasePopup* found = storage ? storage->Get(_popupName) : nullptr;
    if (!found && !_reportedMissing) {
        _reportedMissing = true;
        Platform::Log::Error("menu tab " + sceneObject().name() + ": no screen popup \"" + _popupName + "\"");
    }
    return found;
}

void MenuTabPopup::OnActivate() {
    MenuSelectorTab* tab = selectorTab();
    if (!tab) return;
    // Called directly, so a tab selected by default shows its popup without waiting for a signal.
    if (tab->selectedOnEnable()) OnSelect(tab);
    tab->onSelect.On(this, &MenuTabPopup::OnSelect);
    tab->onDeselect.On(this, &MenuTabPopup::OnDeselect);
}

void MenuTabPopup::OnDeactivate() {
    if (MenuSelectorTab* tab = _selectorTab.get()) {
        tab->onSelect.Off(this, &MenuTabPopup::OnSelect);
        tab->onDeselect.Off(this, &MenuTabPopup::OnDeselect);
    }
}

void MenuTabPopup::OnSelect(MenuSelectorTab*) {
    if (auto* p = popup()) p->Show();
}

void MenuTabPopup::OnDeselect(MenuSelectorTab*) {
    if (auto* p = popup()) p->Hide();
}

}  // namespace CoreSdk::AutoBattlers::Menu
