#pragma once

#include "CoreSdk/Core/Animations/AnimationApplier.h"
#include "CoreSdk/Idle/Scripts/Input/CharacterMovement.h"

namespace Marvek::Idle {

// Feeds a float animator parameter from the handler of its movement: the input's length within
// [`_minMoveRatio`, actualSpeed / `_maxSpeed`], at most 1; 0 on a stop or a disabled handler.
class MovementAnimationModule : public Platform::Component {
    PLATFORM_OBJECT(MovementAnimationModule, Platform::Component)

    Platform::Ref<Core::Animations::AnimationApplier> _animationApplier;
    Platform::Ref<CharacterMovement> _characterMovement;
    float _maxSpeed = 1.f;
    float _minMoveRatio = 0.16f;

    bool isEnabled() const { return _isEnabled; }
    void SetEnabled(bool value);
    // The engine's clamp: below min gives min, else above max gives max (min may exceed max).
    static float Ratio(float inputLength, float minRatio, float actualSpeed, float maxSpeed);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Follow(MovementHandler* handler);
    void Forget(MovementHandler* handler);
    void OnMove(glm::vec3 input);
    void OnStop();
    void Apply(float value);

    Platform::Ref<MovementHandler> _handler;
    bool _isEnabled = true;
};

}  // namespace Marvek::Idle
