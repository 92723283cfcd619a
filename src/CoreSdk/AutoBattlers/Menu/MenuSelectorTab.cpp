/*
 * Turns a click on the tab's button into a signal that carries the tab itself. No selected state
 * is kept here, so listeners must track which tab is current.
 */
#include "CoreSdk/AutoBattlers/Menu/MenuSelectorTab.h"

#include "Platform/Core/SceneObject.h"

namespace CoreSdk::AutoBattlers::Menu {

CoreSdk::Core::Api::IButton* MenuSelectorTab::button() {
    if (!_button)
        _button = Platform::Ref<CoreSdk::Core::Api::IButton>(
            sceneObject().GetComponent<CoreSdk::Core::Api::IButton>());
    return _button.get();
}

void MenuSelectorTab::Select() {
    if (_active) {
        onSelect.Dispatch(this);
    } else {
        onLocked.Dispatch();
    }
}

// A locked tab announces onLocked here too, not just on Select.
void MenuSelectorTab::Deselect() {
    if (_active) {
        onDeselect.Dispatch(this);
    } else {
        onLocked.Dispatch();
    }
}

void MenuSelectorTab::OnEnable() {
    if (CoreSdk::Core::Api::IButton* b = button()) {
        b->onClick.On(this, &MenuSelectorTab::Select);
        // Remembered apart from _button, so OnDisable unsubscribes from this same button even if
        // _button is reassigned meanwhile.
        _subscribed = Platform::Ref<CoreSdk::Core::Api::IButton>(b);
    }
}

void MenuSelectorTab::OnDisable() {
    if (CoreSdk::Core::Api::IButton* b = _subscribed.get()) b->onClick.Off(this, &MenuSelectorTab::Select);
    _subscribed = nullptr;
}

}  // namespace CoreSdk::AutoBattlers::Menu
