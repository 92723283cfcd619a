#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Configs/CurveConfig.h"
#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx {

// A curve-driven kick of a transform, repeated in a loop from its switch-on (after a start
// delay) until it is switched off or stopped. One punch runs a value 0 → 1 over _zoomTime
// (linear, game time) and applies _punch × curve(value) at each step.
class PuncherBase : public Platform::Component, public Effects::IEffect {
    PLATFORM_OBJECT(PuncherBase, Platform::Component, Effects::IEffect)

    std::shared_ptr<const CoreSdk::Core::Configs::CurveConfig> _curve;  // none: every step applies 0
    bool _loopOnStart = true;
    float _startDelay = 0.f;
    bool _killOnReUse = true;
    Platform::Ref<Platform::Transform> _target;
    glm::vec3 _punch{0.f};
    float _zoomTime = 0.5f;

    // Ends the loop: the punch is killed and the target eased back (0.35 s).
    void Stop() override;
    // Starts the loop (PunchLoop).
    void Play() override { PunchLoop(); }

    // One punch of _target; while a punch runs, that one is answered and nothing starts.
    Platform::Tweening::Tween Punch() { return Punch(_target.get()); }
    Platform::Tweening::Tween Punch(Platform::Transform* target);
    // With _killOnReUse the running punch is replaced; without it nothing happens while one
    // runs. Then the target is punched again and again, without end.
    void PunchLoop();

    const Platform::Tweening::Tween& punchTweener() const { return _punchTweener; }
    const Platform::Tweening::Tween& resetTweener() const { return _resetTweener; }

protected:
    virtual Platform::Tweening::Tween ResetTween(Platform::Transform& target) = 0;
    virtual void ApplyPunch(Platform::Transform& target, const glm::vec3& punch) = 0;
    // What a switch-off puts back on the target.
    virtual void ResetTarget(Platform::Transform& target) { target.localScale(glm::vec3(1.f)); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Tweening::Tween _punchTweener;
    // Kept apart from the punch, so that a Play or Punch right after a Stop is not taken for
    // a punch already running.
    Platform::Tweening::Tween _resetTweener;
};

}  // namespace Marvek::Core::Fx
