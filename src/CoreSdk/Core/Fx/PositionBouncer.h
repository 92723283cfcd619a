#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Animations/AnimationModule.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx {

// Swings a transform between the local positions +_delta and −_delta, in a yo-yo loop from its
// switch-on (after a start delay).
class PositionBouncer : public Animations::AnimationModule {
    PLATFORM_OBJECT(PositionBouncer, Animations::AnimationModule)

    bool _loopOnStart = true;
    float _startDelay = 0.f;
    bool _killOnReUse = true;
    Platform::Ref<Platform::Transform> _target;
    glm::vec3 _delta{0.f};
    float _moveTime = 0.5f;
    Platform::Tweening::Ease _ease = Platform::Tweening::Ease::InOutSine;

    // One swing of the target.
    Platform::Tweening::Tween Punch() { return _target ? Bounce(*_target) : Platform::Tweening::Tween{}; }
    // One swing of `model` to +_delta, then to −_delta; while one runs, that one is answered.
    Platform::Tweening::Tween Bounce(Platform::Transform& model);
    void BounceLoop();
    // Kills the swing and scales the target to 1 over _moveTime; the position stays where it is.
    void StopLoop();
    void Animate() override { Punch(); }

    const Platform::Tweening::Tween& bounceTweener() const { return _bounceTweener; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Tweening::Tween _bounceTweener;
};

}  // namespace Marvek::Core::Fx
