#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Routines/Routine.h"
#include "Platform/Tweening/Ease.h"

namespace CoreSdk::AutoBattlers::Projectiles {

class Projectile;

// Flies projectiles along an arc: the flight time is fixed at launch from the distance and
// `_speed`, while the arc ends wherever the end transform stands at each step, so a moving target
// is always reached. Paused flights hold still.
class ProjectileMover : public Platform::Component,
                        public Core::Modules::ISceneModule,
                        public Core::Pause::IPaused {
    PLATFORM_OBJECT(ProjectileMover, Platform::Component, Core::Modules::ISceneModule, Core::Pause::IPaused)

    static constexpr float kMinLookStep = 1e-5f;

    ProjectileMover();

    // Editor data. `_speed` is in world units per second and must be above 0 (a flight at a
    // speed of 0 or less lands at once).
    Platform::Math::AnimationCurve _yOffsetCurve;
    float _yOffset = 1.f;
    float _speed = 10.f;
    Platform::Tweening::Ease _xzEase = Platform::Tweening::Ease::Linear;
    float _reachDistance = 0.f;
    Platform::Ref<Projectile> _projectile;
    Platform::Ref<Platform::Transform> _startPoint;
    Platform::Ref<Platform::Transform> _endPoint;

    // Detaches the projectile and flies it from `start` to `end`, then Hit and Complete.
    void Shot(Projectile& projectile, Platform::Transform& start, Platform::Transform& end);
    // A test shot of `_projectile` from `_startPoint` to `_endPoint`.
    void Shot();

    bool paused() const override { return _paused; }
    void paused(bool value) override { _paused = value; }
    void Pause() override {}
    void Unpause() override {}

private:
    Platform::Routine Fly(Platform::Ref<Projectile> projectile, Platform::Ref<Platform::Transform> start,
                          Platform::Ref<Platform::Transform> end);

    bool _paused = false;
};

}  // namespace CoreSdk::AutoBattlers::Projectiles
