/*
 * Builds a two-leg position swing and keeps it in one shared tween handle, which decides whether a
 * call starts a swing or gets the running one. Switching on schedules the endless loop after the
 * start delay. Switching off cancels that pending start and the swing, and resets the scale but
 * not the position.
 */
#include "CoreSdk/Core/Fx/PositionBouncer.h"

#include "CoreSdk/Core/Fx/TweenRunning.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Fx {

using Platform::Tweening::Tween;
using Platform::Tweening::Tweens;

Tween PositionBouncer::Bounce(Platform::Transform& model) {
    if (IsRunning(_bounceTweener)) return _bounceTweener;
    model.localScale(glm::vec3(1.f));
    _bounceTweener = Tweens::Sequence()
                         .Append(Tweens::LocalMove(model, _delta, _moveTime).SetEase(_ease))
                         .Append(Tweens::LocalMove(model, -_delta, _moveTime).SetEase(_ease))
                         .SetUnscaled(false)
                         .SetLink(sceneObject());
    return _bounceTweener;
}

void PositionBouncer::BounceLoop() {
    if (_killOnReUse) {
        // Once killed, the old swing no longer counts as running, so Punch builds a new one
        // instead of returning it.
        _bounceTweener.Kill();
    } else if (IsRunning(_bounceTweener)) {
        return;
    }
    // Yoyo plays every second pass backwards, from −_delta through +_delta to where the swing
    // began.
    Punch().SetLoops(-1, Platform::Tweening::LoopType::Yoyo);
}

void PositionBouncer::StopLoop() {
    _bounceTweener.Kill();
    if (Platform::Transform* target = _target.get()) {
        Tweens::Scale(*target, 1.f, _moveTime).SetUnscaled(false).SetLink(sceneObject());
    }
}

void PositionBouncer::OnEnable() {
    if (!_loopOnStart) return;
    Platform::Ref<PositionBouncer> self(this);
    Tweens::DelayedCall(_startDelay,
                        [self] {
                            if (PositionBouncer* b = self.get()) b->BounceLoop();
                        })
        .SetId(this)
        .SetLink(sceneObject());
}

void PositionBouncer::OnDisable() {
    Tweens::Kill(this);
    _bounceTweener.Kill();
    if (Platform::Transform* target = _target.get()) target->localScale(glm::vec3(1.f));
}

}  // namespace Marvek::Core::Fx
