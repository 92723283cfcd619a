#pragma once

#include <string>

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"

namespace Game::Characters::Core::Effects {

// Plays its effect on every landed hit and, with `_messages`, floats the hit's amount in red
// over the target ("-" and the amount rounded half to even).
class DamageEffect : public Platform::Component {
    PLATFORM_OBJECT(DamageEffect, Platform::Component)

    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _player;
    bool _messages = true;
    Platform::Ref<GameCore::Game::Scripts::Combat::Characters::Modules::DamageModule> damageModule;
    static void DeclareBinds(Platform::BindTable<DamageEffect>& t) {
        t.Add(&DamageEffect::damageModule, "damageModule");
    }

    static std::string DamageText(float amount);
    void OnApplyDamage(GameCore::Game::Scripts::Combat::Damage* damage);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<GameCore::Game::Scripts::Combat::Characters::Modules::DamageModule> _subscribed;
};

}  // namespace Game::Characters::Core::Effects
