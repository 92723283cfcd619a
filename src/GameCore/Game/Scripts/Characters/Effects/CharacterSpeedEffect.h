#pragma once

#include <cstdint>

#include "CoreSdk/Core/Animations/AnimationApplier.h"
#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "Platform/Core/Component.h"

namespace Game::Characters::Core::Effects {

// While played, a float animator parameter follows the walking speed (the mover's speed
// modifiers applied to the character's actual speed) over `_maxSpeed`. A stop leaves the
// parameter for 0.1 s of game time, then sets it to 0; a play in between cancels that.
// The parameter is the effect's own: while played it is set at the play and then only when the
// value (by its bits) or the applier changed, so that a crowd walking at a steady speed does not
// reach into every animator in every frame. Nothing else may set it.
class CharacterSpeedEffect : public Platform::Component, public Marvek::Core::Fx::Effects::IEffect {
    PLATFORM_OBJECT(CharacterSpeedEffect, Platform::Component, Marvek::Core::Fx::Effects::IEffect)

    static constexpr float kResetDelay = 0.1f;

    CharacterSpeedEffect() { frameCalls(Platform::FrameCalls::Update); }

    Platform::Ref<Marvek::Core::Animations::AnimationApplier> _speed;
    float _maxSpeed = 1.f;
    Platform::Ref<CharacterMovement> movement;
    static void DeclareBinds(Platform::BindTable<CharacterSpeedEffect>& t) {
        t.Add(&CharacterSpeedEffect::movement, "movement");
    }

    bool isPlaying() const { return _isPlaying; }
    void Play() override;
    void Stop() override;
    // The parameter value for the character's current walk.
    float SpeedRatio() const;

protected:
    void Update() override;

private:
    void Apply(float value);

    bool _isPlaying = false;
    bool _applied = false;
    std::uint32_t _appliedBits = 0;
    // The applier of the last set: held, so that a new one is never taken for it.
    Platform::Ref<Marvek::Core::Animations::AnimationApplier> _appliedTo;
};

}  // namespace Game::Characters::Core::Effects
