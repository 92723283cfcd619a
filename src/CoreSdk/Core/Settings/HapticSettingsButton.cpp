/*
 * Flips a saved flag on each button click and mirrors it to the haptics service and two views.
 * Activation subscribes and refreshes, deactivation unsubscribes; Actualize rereads the saved
 * property, so no second copy is kept here.
 */
#include "CoreSdk/Core/Settings/HapticSettingsButton.h"

#include "CoreSdk/Core/Saves/SavePaths.h"

namespace Marvek::Core::Settings {

Saves::TheSaveProperty<bool>& HapticSettingsButton::enabledProp() {
    if (!_enabled) {
        _enabled = std::make_unique<Saves::TheSaveProperty<bool>>(
            kSaveKey, Utilities::SavePaths::appDefaultFile(), true);
    }
    return *_enabled;
}

CoreSdk::Core::Api::IButton* HapticSettingsButton::button() {
    if (!_button)
        _button = Platform::Ref<CoreSdk::Core::Api::IButton>(GetComponent<CoreSdk::Core::Api::IButton>());
    return _button.get();
}

void HapticSettingsButton::OnActivate() {
    if (CoreSdk::Core::Api::IButton* b = button()) {
        b->onClick.On(this, &HapticSettingsButton::OnClick);
        // Remembered so that OnDeactivate unsubscribes from this same button without another
        // lookup.
        _subscribed = Platform::Ref<CoreSdk::Core::Api::IButton>(b);
    }
    // Outside the check: service and views follow the flag even without a button.
    Actualize();
}

void HapticSettingsButton::OnDeactivate() {
    if (CoreSdk::Core::Api::IButton* b = _subscribed.get())
        b->onClick.Off(this, &HapticSettingsButton::OnClick);
    _subscribed = nullptr;
}

void HapticSettingsButton::OnClick() {
    auto& prop = enabledProp();
    // Must precede Actualize, which rereads it: from true, false is stored and _disabledView goes
    // on.
    prop.value(!prop.value());
    Actualize();
}

void HapticSettingsButton::Actualize() {
    const bool on = enabledProp().value();
    if (auto* service = _hapticService.get()) service->enabled(on);
    if (auto* view = _activeView.get()) view->SetActive(on);
    if (auto* view = _disabledView.get()) view->SetActive(!on);
}

}  // namespace Marvek::Core::Settings
