#pragma once

#include <limits>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace Game::Characters::Core {
class Character;
}

namespace GameCore::Game::Scripts::Combat::Characters::Modules {

// A character's health. A change of 0.01 or less is ignored, except a write that reaches 0,
// which always applies: a character can never be left alive at a sliver of health.
class HealthModule : public Platform::Component, public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(HealthModule, Platform::Component, CoreSdk::Core::Modules::ILocalModule)

    static constexpr float kTolerance = 0.01f;
    // Death's listeners of a character in battle: its model, its controller and a few hunters.
    static constexpr std::size_t kReservedDieSubscriptions = 4;
    // The health before its first read: the first read turns it into the maximum.
    static constexpr float kUnread = std::numeric_limits<float>::lowest();

    HealthModule();
    ~HealthModule() override;

    // Editor data: the start value is the maximum health.
    ModifiedValue<float> _maxHealth{100.f};

    ModifiedValue<float>& maxHealthModifier() { return _maxHealth; }
    float maxHealthAmount() const { return _maxHealth.Value(); }

    float amount();
    void amount(float value);
    bool isDead() const { return _isDead; }
    Marvek::Core::Utilities::Blocker dieBlocker;
    int revivesAmount = 0;
    ::Game::Characters::Core::Character* character();

    // What a hit of x would leave: true when it would kill (the same rule the write applies).
    bool WouldDie(float x);

    void Damage(float x);
    virtual void Heal(float x);
    void Die();
    void Revive();
    // Full health, alive, no signal (a pooled character is taken).
    void Prepare();
    void ChangeStartHealth(float newMax);
    void Add100Hp();

    Marvek::Core::Signals::TheSignal<float> onDamage;
    Marvek::Core::Signals::TheSignal<float> onHeal;
    Marvek::Core::Signals::TheSignal<float> onHealthChange;
    Marvek::Core::Signals::TheSignal<> onDie;
    Marvek::Core::Signals::TheSignal<> onRevive;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnDamage(float /*x*/) {}
    virtual void OnHeal(float /*x*/) {}
    virtual void OnDie() {}
    virtual void OnRevive() {}

private:
    void OnMaxHealthChange();

    float _currentHealth = kUnread;
    bool _isDead = false;
    bool _listening = false;
    Platform::Ref<::Game::Characters::Core::Character> _character;
};

}  // namespace GameCore::Game::Scripts::Combat::Characters::Modules
