#pragma once

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"

namespace Game::Characters::Core::Effects {

// Switches between the idle and the walking effect as the character starts and stops moving.
// The walking mark survives switching off, as the pooled characters' effects do.
class CharacterMovementEffect : public Platform::Component {
    PLATFORM_OBJECT(CharacterMovementEffect, Platform::Component)

    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _idleEffect;
    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _moveEffect;
    Platform::Ref<CharacterMovement> movement;
    static void DeclareBinds(Platform::BindTable<CharacterMovementEffect>& t) {
        t.Add(&CharacterMovementEffect::movement, "movement");
    }

    bool started() const { return _started; }
    void OnStartMove();
    void OnStopMove();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _started = false;
    Platform::Ref<CharacterMovement> _subscribed;
};

}  // namespace Game::Characters::Core::Effects
