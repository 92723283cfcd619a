/*
 * Shows a bar's health as a whole number that steps toward each new amount. Enabling writes the
 * current amount at once and subscribes; each later change replaces the running count with a new
 * coroutine. Show updates both _currentAmount and the label, so an interrupted count resumes from
 * the number last shown.
 */
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarTextUpdater.h"

#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarBase.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/RoutineScheduler.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar {

using GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule;
using Platform::Ref;

HealthBarBase* HealthBarTextUpdater::healthBar() {
    if (!_healthBar) _healthBar = Ref<HealthBarBase>(sceneObject().GetComponent<HealthBarBase>());
    return _healthBar.get();
}

void HealthBarTextUpdater::OnEnable() {
    HealthBarBase* bar = healthBar();
    HealthModule* health = bar ? bar->health() : nullptr;
    if (!health) return;
    // The cast drops the fraction, so 99.9 shows as 99.
    Show(static_cast<int>(health->amount()));
    health->onHealthChange.On(this, &HealthBarTextUpdater::OnHealthChange);
    _subscribed = Ref<Platform::Object>(health);
}

void HealthBarTextUpdater::OnDisable() {
    if (auto* health = dynamic_cast<HealthModule*>(_subscribed.get())) {
        health->onHealthChange.Off(this, &HealthBarTextUpdater::OnHealthChange);
    }
    _subscribed = nullptr;
}

void HealthBarTextUpdater::Show(int amount) {
    // Stored before the label check, so counting advances even without a label.
    _currentAmount = amount;
    Platform::Label* label = _healthText.get();
    if (!label) return;
    std::string text = std::to_string(amount);
    if (_showMax) {
        HealthBarBase* bar = healthBar();
        HealthModule* health = bar ? bar->health() : nullptr;
        if (health) text += "/" + std::to_string(static_cast<int>(health->maxHealthAmount()));
    }
    label->text(std::move(text));
}

void HealthBarTextUpdater::OnHealthChange(float amount) {
    // Two counts at once would fight over the label. If a count from 80 to 70 is stopped at 76 by
    // a change to 90, the next one starts at 76.
    StopCoroutine(_count);
    _count = StartCoroutine(Count(_currentAmount, static_cast<int>(amount)));
}

Platform::Routine HealthBarTextUpdater::Count(int from, int to) {
    // Small changes can leave the whole number as it was: 50.8 to 50.2 is 50 to 50.
    if (from == to) co_return;
    const int step = to > from ? 1 : -1;
    for (int v = from; v != to;) {
        v += step;
        Show(v);
        // No wait follows the last value: 5 to 3 shows 4, waits once, then shows 3 and ends.
        if (v != to) co_yield Platform::WaitForSeconds(kStepDelay);
    }
}

}  // namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar
