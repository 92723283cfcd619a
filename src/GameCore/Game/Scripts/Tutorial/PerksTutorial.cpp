/*
 * Clears the screen, pauses the game and offers one free selection through the perks button.
 * OnStart closes the other popups and goes on at once, or waits until an open upgrade selection
 * has finished hiding. GoOn takes the pause and the world button block, and OnComplete returns
 * them.
 */
#include "GameCore/Game/Scripts/Tutorial/PerksTutorial.h"

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/Utilities/WorldButtonsContainer.h"
#include "GameCore/Game/Scripts/Boosters/PerksButton.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Tutorial {

using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
using CoreSdk::Core::Pause::PauseManager;
using Marvek::Core::UI::Popups::BasePopup;

void PerksTutorial::DeclareBinds(Platform::BindTable<PerksTutorial>& t) {
    t.Add(&PerksTutorial::perksButton, "perksButton");
    t.Add(&PerksTutorial::currencyModel, "currencyModel");
    t.Add(&PerksTutorial::buttonsContainer, "buttonsContainer");
}

bool PerksTutorial::LevelEndShowing() const {
    auto* storage = popupStorage.get();
    auto* end = storage ? storage->Get<::Game::Level::LevelCompletePopup>() : nullptr;
    return end && !end->isHidden();
}

void PerksTutorial::OnStart() {
    auto* storage = popupStorage.get();
    // Returns before any popup is closed or listener attached, so the end screen is left alone.
    if (LevelEndShowing()) return;
    SelectUpgradePopUp* selection = storage ? storage->Get<SelectUpgradePopUp>() : nullptr;
    if (storage) {
        // The loop runs over a copy, so a change that Hide makes to the storage's list cannot
        // invalidate it.
        const auto snapshot = storage->popups;
        for (const auto& ref : snapshot) {
            BasePopup* popup = ref.get();
            // An open selection is left for the player to finish, and is waited for below.
            if (!popup || popup == selection || dynamic_cast<::Game::Level::LevelCompletePopup*>(popup))
                continue;
            popup->Hide();
        }
    }
    if (!selection || selection->isHidden()) {
        GoOn();
        return;
    }
    selection->hideCompleted.Once(*this, [this] { GoOn(); });
}

void PerksTutorial::GoOn() {
    // Tested again because the level can end while the selection is still open.
    if (!launched() || LevelEndShowing()) return;
    PauseManager::PauseStatic(*this);
    if (auto* buttons = buttonsContainer.get()) buttons->Block(*this);
    _held = true;
    if (auto* storage = popupStorage.get()) storage->HideAllWorldPopups();
    auto* button = perksButton.get();
    if (!button) return;
    button->sceneObject().SetActive(true);
    // Attached before the free offer is shown, so an immediate choice is not missed.
    button->onApply.Once(*this, [this] { Complete(); });
    button->ShowForFree();
    Spotlight(button->transform(), _mask);
}

void PerksTutorial::OnComplete() {
    // The step can complete without GoOn having taken the pause, so only a hold that was really
    // taken is released.
    if (_held) {
        _held = false;
        PauseManager::UnpauseStatic(*this);
        if (auto* buttons = buttonsContainer.get()) buttons->UnBlock(*this);
    }
    HideSpotlight();
}

}  // namespace GameCore::Game::Scripts::Tutorial
