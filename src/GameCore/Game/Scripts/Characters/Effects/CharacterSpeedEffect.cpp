/*
 * Feeds the character's speed, as a share of the maximum, to an applier on every Update while
 * playing. Stop schedules a reset to zero, and Apply skips a value the same applier already has.
 */
#include "GameCore/Game/Scripts/Characters/Effects/CharacterSpeedEffect.h"

#include <bit>

#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Game::Characters::Core::Effects {

namespace Tw = Platform::Tweening;

void CharacterSpeedEffect::Play() {
    _isPlaying = true;
    _applied = false;  // each play sets the parameter at once, whatever it held since
    // Cancels the reset left by an earlier Stop, which would otherwise zero the parameter during
    // this play.
    Tw::Tweens::Kill(Tw::TweenId(this));
}

void CharacterSpeedEffect::Stop() {
    _isPlaying = false;
    Tw::Tweens::DelayedCall(kResetDelay,
                            [self = Platform::Ref<CharacterSpeedEffect>(this)] {
                                if (CharacterSpeedEffect* e = self.get()) e->Apply(0.f);
                            })
        .SetId(Tw::TweenId(this))
        .SetLink(sceneObject());
}

float CharacterSpeedEffect::SpeedRatio() const {
    const CharacterMovement* m = movement.get();
    if (!m) return 0.f;
    float v = m->currentModel() ? m->actualSpeed() : 0.f;
    if (auto* mover = m->movement()) v = mover->speed().Calculate(v);
    // Not clamped: with a maximum of 4, a speed of 2 gives 0.5 and 6 gives 1.5. A maximum of zero
    // or less gives 0 instead of dividing.
    return _maxSpeed > 0.f ? v / _maxSpeed : 0.f;
}

void CharacterSpeedEffect::Update() {
    if (_isPlaying) Apply(SpeedRatio());
}

void CharacterSpeedEffect::Apply(float value) {
    // Comparing bits lets a repeated NaN count as unchanged, which a float comparison would not.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Compared by token, without reading it: a gone applier was a no-op and stays one.
    if (_applied && bits == _appliedBits && _appliedTo.token() == _speed.token()) return;
    auto* applier = _speed.get();
    if (!applier) return;
    applier->ApplyFloat(value);
    _applied = true;
    _appliedBits = bits;
    if (_appliedTo.token() != _speed.token()) _appliedTo = _speed;
}

}  // namespace Game::Characters::Core::Effects
