/*
 * Walks the player from a closed talent-draw popup to the reload button. OnStart waits for the
 * popup's hideCompleted; OnDrawPopupHidden then either spotlights the target tab and waits for its
 * selection or goes straight to GoOn, which blocks the selector and, after a delay, has
 * PointAtReload spotlight the button. The click ends the step through OnReload. Signals and
 * delayed calls can arrive after the step has ended, so their handlers check launched() first.
 */
#include "GameCore/Game/Scripts/Tutorial/StartLevelTutorial.h"

#include "CoreSdk/AutoBattlers/Menu/MenuSelectorTab.h"
#include "CoreSdk/AutoBattlers/Menu/MenuUiSelector.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardDrawPopup.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/WeakCall.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Tutorial {

using CoreSdk::AutoBattlers::Menu::MenuSelectorTab;
using CoreSdk::AutoBattlers::Talents::TalentCardDrawPopup;
using Platform::Tweening::Tweens;

void StartLevelTutorial::DeclareBinds(Platform::BindTable<StartLevelTutorial>& t) {
    t.Add(&StartLevelTutorial::perksButton, "perksButton");
}

void StartLevelTutorial::OnStart() {
    auto* storage = popupStorage.get();
    auto* popup = storage ? storage->Get<TalentCardDrawPopup>() : nullptr;
    if (!popup) {
        // Launch has already raised the launched flag, so giving up this early still takes effect
        // and reaches the runner.
        Abandon();
        return;
    }
    _waitingPopup = true;
    popup->hideCompleted.Once(*this, [this] { OnDrawPopupHidden(); });
    // Launched from the draw button's announcement, before the draw's popup opens: look again
    // once that call is over.
    if (popup->isHidden()) {
        _delay.Kill();
        _delay =
            Tweens::DelayedCall(0.f, Platform::WeakCall(*this, &StartLevelTutorial::CheckDrawPopup), true)
                .SetLink(sceneObject());
    }
}

void StartLevelTutorial::CheckDrawPopup() {
    // If the popup has already closed normally, _waitingPopup is false and this late check must
    // not abandon a step that has moved on.
    if (!launched() || !_waitingPopup) return;
    auto* storage = popupStorage.get();
    auto* popup = storage ? storage->Get<TalentCardDrawPopup>() : nullptr;
    if (!popup || popup->isHidden()) Abandon();
}

void StartLevelTutorial::OnDrawPopupHidden() {
    if (!launched() || !_waitingPopup) return;
    _waitingPopup = false;
    auto* selector = _selector.get();
    auto* target = _targetTab.get();
    // With no selector, no tab, or the tab already current, there is no tab change to wait for.
    if (!selector || !target || selector->currentTab() == target) {
        GoOn();
        return;
    }
    Spotlight(target->transform(), _mask);
    selector->onTabSelect.On(this, &StartLevelTutorial::OnTabSelect);
    _listening = true;
}

void StartLevelTutorial::OnTabSelect(MenuSelectorTab* tab) {
    // Choosing another tab leaves the spotlight and the subscription in place.
    if (!launched() || !tab || tab != _targetTab.get()) return;
    HideSpotlight();
    GoOn();
}

void StartLevelTutorial::GoOn() {
    Unsubscribe();
    if (auto* selector = _selector.get()) {
        selector->blocker.Add(*this);
        _blocking = true;
    }
    // _delay also carries the popup check from OnStart, so a pending one is dropped before the
    // tween is reused.
    _delay.Kill();
    _delay =
        Tweens::DelayedCall(kPointDelay, Platform::WeakCall(*this, &StartLevelTutorial::PointAtReload), true)
            .SetLink(sceneObject());
}

void StartLevelTutorial::PointAtReload() {
    auto* reload = perksButton.get();
    if (!launched() || !reload) return;
    const Platform::Transform* target = _reloadTarget.get();
    Spotlight(target ? *target : reload->transform(), _mask);
    // Clears the holds of every owner, not just this step's, so that a hold added by a runner
    // cannot swallow the click.
    reload->blocker.ClearAll();
    reload->onClick.Once(*this, [this] { OnReload(); });
}

void StartLevelTutorial::OnReload() {
    if (!launched()) return;
    HideSpotlight();
    // Complete can launch the next step before it returns, and it does not call OnAbandon, so the
    // selector is released here first.
    Unblock();
    Complete();
}

void StartLevelTutorial::OnAbandon() {
    _waitingPopup = false;
    _delay.Kill();
    Unsubscribe();
    Unblock();
}

void StartLevelTutorial::Unsubscribe() {
    if (!_listening) return;
    _listening = false;
    if (auto* selector = _selector.get()) selector->onTabSelect.Off(this, &StartLevelTutorial::OnTabSelect);
}

void StartLevelTutorial::Unblock() {
    if (!_blocking) return;
    _blocking = false;
    if (auto* selector = _selector.get()) selector->blocker.Remove(*this);
}

}  // namespace GameCore::Game::Scripts::Tutorial
