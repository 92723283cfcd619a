/*
 * Chains separate rotation punches through their completion callbacks, which lets the direction
 * flip between them. Each punch records the rotation it starts from, and KillPunch uses that
 * record to undo a punch cut short.
 */
#include "CoreSdk/Core/Fx/RotationPuncher.h"

#include "CoreSdk/Core/Fx/TweenRunning.h"
#include "Platform/Core/WeakCall.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Fx {

using Platform::Tweening::Tween;
using Platform::Tweening::Tweens;

Tween RotationPuncher::Punch() {
    if (IsRunning(_punchTweener)) return _punchTweener;
    Platform::Transform* target = _target.get();
    if (!target) return {};
    target->localScale(glm::vec3(1.f));
    _punchStartRotation = target->localRotation();
    _punchTweener = Tweens::PunchRotation(*target, _punch * static_cast<float>(_direction), _zoomTime,
                                          _vibrato, _elasticity)
                        .SetUnscaled(false)
                        .SetLink(sceneObject());
    return _punchTweener;
}

void RotationPuncher::KillPunch() {
    // With no punch running, the stored rotation belongs to an earlier one, and writing it would
    // overwrite any turn made since.
    if (!IsRunning(_punchTweener)) return;
    _punchTweener.Kill();
    if (Platform::Transform* target = _target.get()) target->localRotation(_punchStartRotation);
}

void RotationPuncher::PunchLoop() {
    if (_killOnReUse) {
        KillPunch();
    } else if (IsRunning(_punchTweener)) {
        return;
    }
    // The flip comes before the punch, so from the initial direction 1 a _punch of 10 degrees goes
    // −10 first, then +10.
    _direction = -_direction;
    Punch().OnComplete(Platform::WeakCall(*this, &RotationPuncher::PunchLoop));
}

void RotationPuncher::StopLoop() {
    KillPunch();
    if (Platform::Transform* target = _target.get()) {
        Tweens::Scale(*target, 1.f, _zoomTime).SetUnscaled(false).SetLink(sceneObject());
    }
}

void RotationPuncher::OnEnable() {
    if (_loopOnStart) PunchLoop();
}

void RotationPuncher::OnDisable() {
    KillPunch();
}

}  // namespace Marvek::Core::Fx
