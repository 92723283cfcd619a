/*
 * Points the player at the talents tab and then at the draw button, and completes on a draw. With
 * the tab selected, the selector is blocked and the button is highlighted after a delay.
 * `_listening` and `_blocking` record what is currently attached, so cleanup can be reached by
 * several paths without undoing anything twice.
 */
#include "GameCore/Game/Scripts/Tutorial/DrawTalentStep.h"

#include "CoreSdk/AutoBattlers/Menu/MenuSelectorTab.h"
#include "CoreSdk/AutoBattlers/Menu/MenuUiSelector.h"
#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/AutoBattlers/Talents/TalentDrawer.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/WeakCall.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Tutorial {

using CoreSdk::AutoBattlers::Menu::MenuSelectorTab;

void DrawTalentStep::DeclareBinds(Platform::BindTable<DrawTalentStep>& t) {
    t.Add(&DrawTalentStep::perksButton, "perksButton");
}

bool DrawTalentStep::CanDraw() const {
    auto* button = perksButton.get();
    // A missing button counts as no draw possible, as does a missing upgrade manager below, and
    // OnStart then abandons the step.
    if (!button || !button->HaveEnoughToDraw()) return false;
    auto* manager = button->upgradeManager.get();
    return manager && CoreSdk::AutoBattlers::Talents::TalentDrawer::HasCandidate(*manager);
}

void DrawTalentStep::OnStart() {
    if (!CanDraw()) {
        Abandon();
        return;
    }
    auto* selector = _selector.get();
    auto* target = _targetTab.get();
    // A tab that is already current needs no selection event, so the step moves on directly.
    if (selector && target && selector->currentTab() == target) {
        OnTargetSelected();
        return;
    }
    if (target) Spotlight(target->transform(), _mask);
    if (selector && !_listening) {
        selector->onTabSelect.On(this, &DrawTalentStep::OnTabSelect);
        _listening = true;
    }
}

void DrawTalentStep::OnTabSelect(MenuSelectorTab* tab) {
    if (!launched() || !tab || tab != _targetTab.get()) return;
    HideSpotlight();
    OnTargetSelected();
}

void DrawTalentStep::OnTargetSelected() {
    // Detached first, so selecting the tab again cannot restart the delay.
    Unsubscribe();
    if (auto* selector = _selector.get()) {
        selector->blocker.Add(*this);
        _blocking = true;
    }
    _delay.Kill();
    _delay = Platform::Tweening::Tweens::DelayedCall(
                 kPointDelay, Platform::WeakCall(*this, &DrawTalentStep::PointAtDraw), true)
                 .SetLink(sceneObject());
}

void DrawTalentStep::PointAtDraw() {
    auto* button = perksButton.get();
    // The step may have ended during the delay, so its state is tested again here.
    if (!launched() || !button) return;
    Spotlight(button->transform(), _mask);
    // Listening starts only now, so a draw made before the button is highlighted does not complete
    // the step.
    button->onDraw.Once(*this, [this] { OnDraw(); });
}

void DrawTalentStep::OnDraw() {
    if (!launched()) return;
    HideSpotlight();
    // Released before Complete, so whatever completion sets off finds the selector free of this
    // step's block.
    Unblock();
    Complete();
}

void DrawTalentStep::OnAbandon() {
    // Abandoning can happen at any stage, so the delay, the listener and the block are all
    // cleared; each call copes with having nothing to clear.
    _delay.Kill();
    Unsubscribe();
    Unblock();
}

void DrawTalentStep::Unsubscribe() {
    if (!_listening) return;
    _listening = false;
    if (auto* selector = _selector.get()) selector->onTabSelect.Off(this, &DrawTalentStep::OnTabSelect);
}

void DrawTalentStep::Unblock() {
    if (!_blocking) return;
    _blocking = false;
    if (auto* selector = _selector.get()) selector->blocker.Remove(*this);
}

}  // namespace GameCore::Game::Scripts::Tutorial
