/*
 * Builds the tweens behind the show animations and the zoom templates. The Animate overloads
 * return a tween linked to the scene object of what they animate. The rect move and the rotation
 * instead keep their own tween, replacing it at every switch-on after setting the start pose.
 */
#include "CoreSdk/Core/Fx/AlphaAnimation.h"
#include "CoreSdk/Core/Fx/AnimationsTemplate.h"
#include "CoreSdk/Core/Fx/LocalMoveAnimation.h"
#include "CoreSdk/Core/Fx/RectTransformMoveAnimation.h"
#include "CoreSdk/Core/Fx/RotateAnimation.h"
#include "CoreSdk/Core/Fx/ZoomAnimation.h"
#include "CoreSdk/Core/Fx/ZoomPunchAnimation.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Fx {

using Platform::Tweening::Ease;
using Platform::Tweening::Tween;
using Platform::Tweening::Tweens;

Tween AlphaAnimation::Animate(Platform::CanvasGroup& group) {
    Restore();
    Platform::Ref<Platform::CanvasGroup> ref(group);
    // Both callbacks hold a weak reference: once the group is gone, reads give 0 and writes do
    // nothing.
    return Tweens::Fade([ref] { return ref ? ref->alpha() : 0.f; },
                        [ref](float a) {
                            if (Platform::CanvasGroup* g = ref.get()) g->alpha(a);
                        },
                        _endValue, _duration)
        .SetDelay(_delay)
        .SetTarget(group)
        .SetLink(group.sceneObject());
}

Tween LocalMoveAnimation::Animate(Platform::Transform& target) {
    // The goal is counted from the stored start, not from the current position, so a replay does
    // not add the delta again: start 10 plus delta 5 gives 15 even from halfway.
    return Tweens::LocalMove(target, _startPosition + _positionDelta, _moveTime)
        .SetEase(_ease)
        .SetDelay(_delay)
        .SetLink(target.sceneObject());
}

Tween ZoomAnimation::Animate(Platform::Transform& target) {
    // The looping form ignores the auto-hide settings as well as the delay.
    if (_loop) {
        return Tweens::Scale(target, _endScale, _duration)
            .SetEase(_ease)
            .SetLoops(_loopsCount, _loopType)
            .SetLink(target.sceneObject())
            .SetUnscaled(_unscaledTime);
    }
    auto sequence = Tweens::Sequence();
    // The zoom starts from the scale the target has at that moment; _startScale is put on by
    // OnRestore and serves here only as the goal of the hide. With _delay 0.5, _duration 1 and
    // _autoHideDelay 2, the zoom ends at 1.5 s and the hide runs from 3.5 s to 4.5 s.
    sequence.AppendInterval(_delay).Append(Tweens::Scale(target, _endScale, _duration).SetEase(_ease));
    if (_autoHide) {
        sequence.AppendInterval(_autoHideDelay)
            .Append(Tweens::Scale(target, _startScale, _duration).SetEase(_hideEase));
    }
    return sequence.SetLink(target.sceneObject()).SetUnscaled(_unscaledTime);
}

Tween ZoomPunchAnimation::Animate(Platform::Transform& target) {
    Restore();
    Tween punch = Tweens::PunchScale(target, _punch, _duration, 2, 1.f).SetLink(target.sceneObject());
    if (_looped) punch.SetLoops(_loops);
    return punch;
}

void RectTransformMoveAnimation::Awake() {
    Platform::RectTransform* rect = sceneObject().rectTransform();
    // Must be read before OnEnable moves the rect, or the start position would be taken as the
    // destination. Without a rect transform, _endAnchoredPosition is used whatever the flag says.
    _destination = _endPositionAtStart && rect ? rect->anchoredPosition() : _endAnchoredPosition;
}

void RectTransformMoveAnimation::OnEnable() {
    Platform::RectTransform* rect = sceneObject().rectTransform();
    if (!rect) return;
    _tween.Kill();
    rect->anchoredPosition(_startAnchoredPosition);
    _tween = Tweens::AnchorPos(*rect, _destination, _durarion).SetEase(_ease).SetLink(sceneObject());
}

void RectTransformMoveAnimation::OnDisable() {
    _tween.Kill();
    if (Platform::RectTransform* rect = sceneObject().rectTransform())
        rect->anchoredPosition(_startAnchoredPosition);
}

void RotateAnimation::OnEnable() {
    _tween.Kill();
    // Set at once, so the start rotation already shows during the delay.
    transform().localEulerAngles(_startRotate);
    _tween = Tweens::LocalRotate(transform(), _endRotate, _duration)
                 .SetEase(_ease)
                 .SetDelay(_delay)
                 .SetLink(sceneObject());
}

Tween AnimationsTemplate::ZoomIn(Platform::Transform& target, float zoom, float duration) {
    // OutBack overshoots, so the scale briefly passes zoom before settling on it.
    return Tweens::Scale(target, zoom, duration).SetEase(Ease::OutBack).SetLink(target.sceneObject());
}

Tween AnimationsTemplate::ZoomOut(Platform::Transform& target, float duration) {
    return Tweens::Scale(target, 0.f, duration).SetEase(Ease::InBack).SetLink(target.sceneObject());
}

}  // namespace Marvek::Core::Fx
