/*
 * While enabled, listens to its tabs and answers a selection by moving the highlight, deselecting
 * the old tab and publishing the new one.
 */
#include "CoreSdk/AutoBattlers/Menu/MenuUiSelector.h"

namespace CoreSdk::AutoBattlers::Menu {

void MenuUiSelector::OnEnable() {
    for (const auto& ref : _tabs) {
        MenuSelectorTab* tab = ref.get();
        if (!tab) continue;
        // If several tabs are marked, each is published in turn and the last one stays current.
        if (tab->selectedOnEnable()) {
            _currentTab = Platform::Ref<MenuSelectorTab>(tab);
            onTabSelect.Dispatch(tab);
            if (MenuSelectorView* view = _selectorView.get()) view->Select(*tab, true);
        }
        tab->onSelect.On(this, &MenuUiSelector::OnSelect);
    }
}

void MenuUiSelector::OnDisable() {
    for (const auto& ref : _tabs) {
        if (MenuSelectorTab* tab = ref.get()) tab->onSelect.Off(this, &MenuUiSelector::OnSelect);
    }
}

void MenuUiSelector::OnSelect(MenuSelectorTab* tab) {
    if (blocker.isBlocked() || !tab) return;
    if (MenuSelectorView* view = _selectorView.get()) view->Select(*tab, false);
    // Must run before `_currentTab` is replaced, or the new tab would be the one deselected.
    if (MenuSelectorTab* current = _currentTab.get()) current->Deselect();
    _currentTab = Platform::Ref<MenuSelectorTab>(tab);
    onTabSelect.Dispatch(tab);
}

}  // namespace CoreSdk::AutoBattlers::Menu
