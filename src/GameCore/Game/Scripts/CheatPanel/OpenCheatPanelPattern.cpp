/*
 * Counts taps towards a saved unlock and, once that is set, shows the popup stored under _popupId.
 * The count belongs to each opener, while the unlock is one property shared through the engine's
 * UnlockState.
 */
#include "GameCore/Game/Scripts/CheatPanel/OpenCheatPanelPattern.h"

#include <memory>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::CheatPanel {

namespace {

// The engine owns the property, so one engine's unlock never reaches the next in one process.
struct UnlockState : Platform::FrameSystem {
    static constexpr Platform::FramePhase kPhase = Platform::FramePhase::Destroy;
    // Nothing to do per frame: the system exists only to own the property.
    void Tick() override {}
    std::unique_ptr<Marvek::Core::Saves::TheSaveProperty<bool>> property;
};

Marvek::Core::Saves::TheSaveProperty<bool>& Property() {
    auto& state = Platform::Engine::Current().System<UnlockState>();
    // Created on first use, with false as the default, so a save without the key means locked.
    if (!state.property) {
        state.property = std::make_unique<Marvek::Core::Saves::TheSaveProperty<bool>>(
            OpenCheatPanelPattern::kSaveKey, Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile(),
            false);
    }
    return *state.property;
}

}  // namespace

bool OpenCheatPanelPattern::cheatPanelActivated() {
    return Property().value();
}

void OpenCheatPanelPattern::cheatPanelActivated(bool value) {
    Property().value(value);
}

void OpenCheatPanelPattern::OnEnable() {
    _clicks = 0;
    ButtonListener::OnEnable();
}

void OpenCheatPanelPattern::OnClick() {
    // Tested before counting, so the tap that unlocks does not also open the panel.
    if (cheatPanelActivated()) {
        auto* storage = popupStorage.get();
        if (auto* popup = storage ? storage->Get(_popupId) : nullptr) {
            popup->Show();
        } else {
            Platform::Log::Error("cheat panel opener " + sceneObject().name() + ": no screen popup \"" +
                                 _popupId + "\"");
        }
        return;
    }
    if (!_patternButton) return;
    // With a count of 5, the fifth tap raises _clicks to 5 and unlocks; the sixth shows the popup.
    if (++_clicks >= _clicksCount) cheatPanelActivated(true);
}

}  // namespace GameCore::Game::Scripts::CheatPanel
