/*
 * Fills in the popup when it starts to show and keeps its button listener attached only until it
 * starts to hide.
 */
#include "GameCore/Game/Scripts/Level/FirstLaunchPopup.h"

namespace Game::Level {

void FirstLaunchPopup::OnShowStart() {
    if (auto* label = _levelNameText.get(); label && level) label->text(level->leveName());
    // Showing again without a hide between would otherwise leave two listeners, and one tap would
    // launch twice.
    RemoveListener();
    if (Platform::Button* button = _startButton.get()) {
        _listened = Platform::Ref<Platform::Button>(button);
        _listenerId = button->onClick().Add([self = Platform::Ref<FirstLaunchPopup>(this)] {
            if (FirstLaunchPopup* popup = self.get()) popup->OnClick();
        });
    }
}

void FirstLaunchPopup::OnClick() {
    // Dispatched first, so launch listeners run before hiding begins.
    onLaunch.Dispatch();
    Hide();
}

void FirstLaunchPopup::OnHideStart() {
    RemoveListener();
}

void FirstLaunchPopup::RemoveListener() {
    if (Platform::Button* button = _listened.get()) button->onClick().Remove(_listenerId);
    _listened = nullptr;
    _listenerId = 0;
}

}  // namespace Game::Level
