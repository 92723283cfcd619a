/*
 * Starts an effect player when the bound health module signals a death. The subscription follows
 * the enabled state: OnEnable attaches OnDie and OnDisable detaches it, so a death signalled while
 * disabled plays nothing.
 */
#pragma once

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"

namespace Game::Characters::Core::Effects {

// Plays its effect when the character dies.
class DieEffect : public Platform::Component {
    PLATFORM_OBJECT(DieEffect, Platform::Component)

    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _player;
    Platform::Ref<GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule> healthModule;
    static void DeclareBinds(Platform::BindTable<DieEffect>& t) {
        t.Add(&DieEffect::healthModule, "healthModule");
    }

    void OnDie() {
        if (auto* player = _player.get()) player->Play();
    }

protected:
    void OnEnable() override {
        if (auto* module = healthModule.get()) {
            module->onDie.On(this, &DieEffect::OnDie);
            // Kept apart from healthModule so that OnDisable detaches from the module attached
            // here, even if the binding changes in between.
            _subscribed = healthModule;
        }
    }
    void OnDisable() override {
        if (auto* module = _subscribed.get()) module->onDie.Off(this, &DieEffect::OnDie);
        _subscribed = nullptr;
    }

private:
    // Empty while there is no subscription.
    Platform::Ref<GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule> _subscribed;
};

}  // namespace Game::Characters::Core::Effects
