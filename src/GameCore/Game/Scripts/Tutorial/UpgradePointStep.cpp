/*
 * Pauses the game and leads the spotlight from an upgrade point to the upgrade button in its
 * popup. OnEnoughMoney pauses, then waits for a hidden popup to start showing or, if it is already
 * up, goes straight to OnPopupShown, which keeps the popup from hiding. OnComplete undoes the
 * pause, the hide blocker and the spotlight.
 */
#include "GameCore/Game/Scripts/Tutorial/UpgradePointStep.h"

#include <limits>

#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Tutorial {

using CoreSdk::Core::Pause::PauseManager;
using Producers::UpgradePointPopup;

bool UpgradePointStep::IsCompleted() {
    // Levels 0 and 1 leave the step pending; level 2 is the first that counts.
    return _upgradePoint && _upgradePoint->upgradeLevel() > 1;
}

float UpgradePointStep::GetPrice() {
    // Without a point the largest float stands in as the price, so the step does not look
    // affordable.
    return _upgradePoint ? _upgradePoint->GetPrice() : std::numeric_limits<float>::max();
}

void UpgradePointStep::OnStart() {
    // Listened for from the start, so an upgrade made before the spotlight appears completes the
    // step too.
    if (auto* point = _upgradePoint.get()) point->onLevelUp.Once(*this, [this](int) { Complete(); });
    CurrencyStep::OnStart();
}

void UpgradePointStep::OnEnoughMoney() {
    auto* point = _upgradePoint.get();
    if (!point) return;
    PauseManager::PauseStatic(*this);
    _paused = true;
    UpgradePointPopup* popup = point->popup.get();
    if (popup && popup->isHidden()) {
        if (auto* storage = popupStorage.get()) storage->WaitFor(*popup);
        Spotlight(point->transform(), _upgradePointMask);
        popup->showStarted.Once(*this, [this] { OnPopupShown(); });
        return;
    }
    OnPopupShown();
}

void UpgradePointStep::OnPopupShown() {
    // The popup may open after the step has ended, when OnComplete would no longer remove the hide
    // blocker.
    if (!launched()) return;
    auto* point = _upgradePoint.get();
    UpgradePointPopup* popup = point ? point->popup.get() : nullptr;
    if (!popup) return;
    popup->hideBlocker.Add(*this);
    if (auto* button = popup->upgradeButton()) Spotlight(*button, _popupMask);
}

void UpgradePointStep::OnComplete() {
    if (_paused) {
        _paused = false;
        PauseManager::UnpauseStatic(*this);
    }
    if (auto* point = _upgradePoint.get()) {
        if (UpgradePointPopup* popup = point->popup.get()) popup->hideBlocker.Remove(*this);
    }
    HideSpotlight();
}

}  // namespace GameCore::Game::Scripts::Tutorial
