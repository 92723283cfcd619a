/*
 * Keeps health between 0 and the maximum and reports its changes as signals. Damage, Heal and
 * Revive go through the amount setter, which clamps the value, dispatches the change and calls Die
 * at zero. Prepare and ChangeStartHealth store the value directly, past the clamp and the death
 * check.
 */
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"

#include <cmath>

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Combat::Characters::Modules {

HealthModule::HealthModule() {}

HealthModule::~HealthModule() = default;

::Game::Characters::Core::Character* HealthModule::character() {
    if (!_character) {
        _character = Platform::Ref<::Game::Characters::Core::Character>(
            sceneObject().GetComponentInParent<::Game::Characters::Core::Character>(true));
    }
    return _character.get();
}

float HealthModule::amount() {
    if (std::fabs(_currentHealth - kUnread) <= kTolerance) _currentHealth = maxHealthAmount();
    return _currentHealth;
}

void HealthModule::amount(float value) {
    const float current = amount();
    const float max = maxHealthAmount();
    float v = value < 0.f ? 0.f : value;
    if (v > max) v = max;
    // A write that reaches zero always applies, or a target could stay alive at a sliver of
    // health while every hit reports a kill.
    const bool reachesZero = v <= 0.f && current > 0.f;
    // With 0.005 health left, a write of 0 passes although the change is under the tolerance. A
    // write of 0 at 0 stops here, so Die does not run twice.
    if (!reachesZero && std::fabs(v - current) <= kTolerance) return;
    // These signals go out before the new value is stored. On a drop from 100 to 70, onDamage
    // carries 30 while amount() still reads 100; onHealthChange then carries 70.
    if (current > v) {
        onDamage.Dispatch(current - v);
    } else {
        onHeal.Dispatch(v - current);
    }
    _currentHealth = v;
    onHealthChange.Dispatch(v);
    if (v <= 0.f) Die();
}

bool HealthModule::WouldDie(float x) {
    const float current = amount();
    return current > 0.f && current - x <= 0.f;
}

// OnDamage gets the full x and runs after any death. A hit of 50 on 20 health dispatches onDamage
// with 20 but calls OnDamage with 50.
void HealthModule::Damage(float x) {
    amount(amount() - x);
    OnDamage(x);
}

void HealthModule::Heal(float x) {
    // A dead character stays at zero until it is prepared or revived.
    if (_isDead) return;
    amount(amount() + x);
    OnHeal(x);
}

void HealthModule::Die() {
    // A spare revive replaces the death: onDie stays silent, and Revive writes the maximum from
    // inside the write that reached zero.
    if (revivesAmount > 0) {
        --revivesAmount;
        Revive();
        return;
    }
    _isDead = true;
    OnDie();
    onDie.Dispatch();
}

void HealthModule::Revive() {
    _isDead = false;
    amount(maxHealthAmount());
    OnRevive();
    onRevive.Dispatch();
}

void HealthModule::Prepare() {
    _currentHealth = maxHealthAmount();
    dieBlocker.ClearAll();
    _isDead = false;
}

void HealthModule::ChangeStartHealth(float newMax) {
    const float max = maxHealthAmount();
    // Keeps the share of health, and must be taken before the maximum changes. Without modifiers,
    // 50 of 200 becomes 75 of 300. A maximum of 0 counts as full, which avoids dividing by zero.
    const float ratio = max != 0.f ? amount() / max : 1.f;
    _maxHealth.SetStartValue(newMax);
    _currentHealth = ratio * newMax;
}

void HealthModule::Add100Hp() {
    // The maximum goes up first because the heal is clamped to it.
    _maxHealth.AddModifier(*this, FloatModifier(100.f, NumericAction::Add), "null", true);
    Heal(100.f);
}

void HealthModule::OnMaxHealthChange() {
    onHealthChange.Dispatch(amount());
}

void HealthModule::Awake() {
    // At the first activation (a pool's warm-up), not in the frame a customer becomes an ally.
    onDie.Reserve(kReservedDieSubscriptions);
}

void HealthModule::OnEnable() {
    if (_listening) return;
    _listening = true;
    _maxHealth.onChange.On(this, &HealthModule::OnMaxHealthChange);
}

void HealthModule::OnDisable() {
    if (!_listening) return;
    _listening = false;
    _maxHealth.onChange.Off(this, &HealthModule::OnMaxHealthChange);
}

void HealthModule::OnDestroy() {
    _maxHealth.Dispose();
}

}  // namespace GameCore::Game::Scripts::Combat::Characters::Modules
