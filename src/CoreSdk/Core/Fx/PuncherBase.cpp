/*
 * Runs a value from 0 to 1 for each punch, shapes it with the curve and hands the scaled vector to
 * the subclass's ApplyPunch. Punch and reset have separate tween handles: starting a punch kills
 * the reset, and stopping kills the punch before the reset begins. Switching off kills both, along
 * with a start still waiting for its delay, and restores the target without easing.
 */
#include "CoreSdk/Core/Fx/PuncherBase.h"

#include "CoreSdk/Core/Fx/TweenRunning.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Fx {

using Platform::Tweening::Ease;
using Platform::Tweening::Tween;
using Platform::Tweening::Tweens;

Tween PuncherBase::Punch(Platform::Transform* target) {
    if (IsRunning(_punchTweener)) return _punchTweener;
    if (!target) return {};
    _resetTweener.Kill();  // two tweens must not write the target at once
    Platform::Ref<PuncherBase> self(this);
    Platform::Ref<Platform::Transform> targetRef(target);
    _punchTweener = Tweens::Virtual<float>(0.f, 1.f, _zoomTime,
                                           [self, targetRef](float value) {
                                               PuncherBase* p = self.get();
                                               Platform::Transform* t = targetRef.get();
                                               if (!p || !t) return;
                                               // A curve value of 0.5 with _punch (0.2, 0.2, 0)
                                               // applies (0.1, 0.1, 0).
                                               const float k = p->_curve ? p->_curve->Evaluate(value) : 0.f;
                                               p->ApplyPunch(*t, p->_punch * k);
                                           })
                        .SetEase(Ease::Linear)
                        .SetUnscaled(false)
                        .SetTarget(*target)
                        .SetLink(sceneObject());
    return _punchTweener;
}

void PuncherBase::PunchLoop() {
    if (_killOnReUse) {
        _punchTweener.Kill();
    } else if (IsRunning(_punchTweener)) {
        return;
    }
    // Restart takes the value back to 0 on each lap, so the target jumps if the curve differs
    // between 0 and 1.
    Punch().SetLoops(-1, Platform::Tweening::LoopType::Restart);
}

void PuncherBase::Stop() {
    _punchTweener.Kill();
    _resetTweener.Kill();
    Platform::Transform* target = _target.get();
    if (!target) return;
    _resetTweener = ResetTween(*target).SetUnscaled(false).SetLink(sceneObject());
}

void PuncherBase::OnEnable() {
    if (!_loopOnStart) return;
    Platform::Ref<PuncherBase> self(this);
    Tweens::DelayedCall(_startDelay,
                        [self] {
                            if (PuncherBase* p = self.get()) p->PunchLoop();
                        })
        .SetId(this)
        .SetLink(sceneObject());
}

void PuncherBase::OnDisable() {
    // The delayed start carries this object as its id; without this kill it could start the loop
    // after the switch-off.
    Tweens::Kill(this);
    _punchTweener.Kill();
    _resetTweener.Kill();
    if (Platform::Transform* target = _target.get()) ResetTarget(*target);
}

}  // namespace Marvek::Core::Fx
