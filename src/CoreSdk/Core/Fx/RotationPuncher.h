#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "CoreSdk/Core/Animations/AnimationModule.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx {

// Rotation punches that alternate in direction, one after the other from the switch-on.
class RotationPuncher : public Animations::AnimationModule {
    PLATFORM_OBJECT(RotationPuncher, Animations::AnimationModule)

    bool _loopOnStart = true;
    bool _killOnReUse = true;
    Platform::Ref<Platform::Transform> _target;
    glm::vec3 _punch{0.f};  // Euler degrees
    int _vibrato = 2;
    float _elasticity = 1.f;
    float _zoomTime = 0.5f;

    // One punch of the target by _punch × direction; while one runs, that one is answered.
    Platform::Tweening::Tween Punch();
    // Flips the direction and punches; each punch's completion starts the next.
    void PunchLoop();
    // Kills the punch, puts the rotation back where the punch started and scales the target
    // to 1 over _zoomTime.
    void StopLoop();
    void Animate() override { Punch(); }

    int direction() const { return _direction; }
    const Platform::Tweening::Tween& punchTweener() const { return _punchTweener; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Kills a running punch; one killed on its way leaves the rotation where it stopped, so it
    // is put back.
    void KillPunch();

    Platform::Tweening::Tween _punchTweener;
    int _direction = 1;
    glm::quat _punchStartRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace Marvek::Core::Fx
