/*
 * Builds the looping hand gesture out of nested tween sequences. StartClicking kills the previous
 * tweens, puts the parts in their rest pose and runs the sequence that the virtual BuildLoop
 * returns, made from Press and Repel. The slider subclass reuses both halves with moves between
 * them. Everything in the gesture carries the component's instance id, so one Kill stops it, while
 * Show and Hide work under the canvas group's id and leave the loop running.
 */
#include "CoreSdk/Assets/Plugins/HandPointer/HandPointer.h"

#include "CoreSdk/Core/Utilities/TweenShortcuts.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Plugins::UI {

using Marvek::Core::Utilities::TweenShortcuts;
using Platform::Ref;
using Platform::Tweening::Ease;
using Platform::Tweening::Sequence;
using Platform::Tweening::TweenId;
using Platform::Tweening::Tweens;

namespace {
const glm::vec2 kPressedHand{-1.5f, 4.5f};
const glm::vec3 kPressedHandScale{1.f, 0.8f, 1.f};
constexpr float kPressedCircleScale = 2.f;
}  // namespace

Platform::RectTransform* HandPointer::rectTransform() {
    if (!_rectTransformCashed)
        _rectTransformCashed = Ref<Platform::RectTransform>(sceneObject().rectTransform());
    return _rectTransformCashed.get();
}

// Looked up on first use; a failed lookup is not remembered, so a group added later is still
// found.
Platform::CanvasGroup* HandPointer::canvasGroup() {
    if (!_canvasGroupCashed)
        _canvasGroupCashed = Ref<Platform::CanvasGroup>(sceneObject().GetComponent<Platform::CanvasGroup>());
    return _canvasGroupCashed.get();
}

void HandPointer::OnEnable() {
    if (startsOnEnable()) StartClicking();
}

// The kill comes before the reset, otherwise a tween still running could move the parts out of the
// rest pose again.
void HandPointer::OnDisable() {
    const TweenId id(instanceId());
    Tweens::Kill(id);
    ResetPose();
}

void HandPointer::StartClicking() {
    const TweenId id(instanceId());
    Tweens::Kill(id);
    ResetPose();
    _loop = BuildLoop();
    // The id lets a restart or OnDisable find the loop, and the link ties it to this object's
    // lifetime.
    _loop.SetLoops(-1).SetId(id).SetLink(sceneObject());
}

Sequence HandPointer::BuildLoop() {
    auto sequence = Tweens::Sequence();
    sequence.Append(Press()).Append(Repel());
    return sequence;
}

Sequence HandPointer::Press() {
    auto press = Tweens::Sequence();
    // The circle starts every round from zero, since the loop replays this callback each time.
    press.AppendCallback([circle = _circle] {
        if (Platform::RectTransform* c = circle.get()) c->localScale(glm::vec3(0.f));
    });
    press.AppendInterval(_clickDelay);
    // The first member goes after the wait; the others join it.
    bool first = true;
    auto add = [&press, &first](const Platform::Tweening::Tween& t) {
        first ? press.Append(t) : press.Join(t);
        first = false;
    };
    if (Platform::RectTransform* hand = _hand.get()) {
        add(Tweens::AnchorPos(*hand, kPressedHand, _clickDuration).SetEase(Ease::InOutSine));
    }
    if (Platform::RectTransform* circle = _circle.get()) {
        add(Tweens::Scale(*circle, kPressedCircleScale, _clickDuration).SetEase(Ease::InOutSine));
    }
    if (Platform::RectTransform* hand = _hand.get()) {
        add(Tweens::Scale(*hand, kPressedHandScale, _clickDuration).SetEase(Ease::InOutSine));
    }
    // By default the flash rises over the 0.2 s press and falls over the next 0.2 s, while Repel
    // runs.
    if (Platform::CanvasGroup* group = _circleCanvasGroup.get()) {
        // The flash fades out on its own, beside the loop.
        add(TweenShortcuts::FadeIn(*group, _clickDuration)
                .SetEase(Ease::InOutSine)
                .OnComplete([self = Ref<HandPointer>(this), circle = _circleCanvasGroup] {
                    // Both references are checked because either object may be gone by the time
                    // the fade ends.
                    HandPointer* me = self.get();
                    Platform::CanvasGroup* g = circle.get();
                    if (!me || !g) return;
                    const TweenId id(me->instanceId());
                    // This tween is not a member of the sequence, so it needs the id itself to be
                    // killed together with the loop.
                    TweenShortcuts::FadeOut(*g, me->_clickDuration).SetEase(Ease::InOutSine).SetId(id);
                }));
    }
    // With no parts assigned, the interval keeps the press at its normal length, so the slider's
    // timing holds.
    if (first) press.AppendInterval(_clickDuration);
    return press;
}

Sequence HandPointer::Repel() {
    auto repel = Tweens::Sequence();
    if (Platform::RectTransform* hand = _hand.get()) {
        repel.Join(Tweens::AnchorPos(*hand, glm::vec2(0.f), _repelDuration).SetEase(Ease::InOutSine));
        repel.Join(Tweens::Scale(*hand, 1.f, _repelDuration).SetEase(Ease::InOutSine));
    }
    if (Platform::RectTransform* circle = _circle.get()) {
        repel.Join(Tweens::Scale(*circle, 0.f, _repelDuration).SetEase(Ease::InOutSine));
    }
    if (repel.memberCount() == 0) repel.AppendInterval(_repelDuration);
    return repel;
}

// Virtual, so a restart and a switch-off also return a slider to its start point.
void HandPointer::ResetPose() {
    if (Platform::RectTransform* circle = _circle.get()) circle->localScale(glm::vec3(0.f));
    if (Platform::CanvasGroup* group = _circleCanvasGroup.get()) group->alpha(0.f);
    if (Platform::RectTransform* hand = _hand.get()) {
        hand->anchoredPosition(glm::vec2(0.f));
        hand->localScale(glm::vec3(1.f));
    }
}

void HandPointer::Show() {
    Fade(1.f);
}

void HandPointer::Hide() {
    Fade(0.f);
}

// The alpha only picks the direction: above 0.5 fades in, anything else fades out. Killing the
// earlier fade first keeps a quick Show then Hide from driving the same alpha twice. Without a
// canvas group nothing happens.
void HandPointer::Fade(float alpha) {
    Platform::CanvasGroup* group = canvasGroup();
    if (!group) return;
    const TweenId id(group->instanceId());
    Tweens::Kill(id);
    auto fade = alpha > 0.5f ? TweenShortcuts::FadeIn(*group, kFadeDuration)
                             : TweenShortcuts::FadeOut(*group, kFadeDuration);
    fade.SetId(id);
}

// With the default durations a round takes 0 + 0.2 + 0.5 + 0.2 + 0.5 = 1.4 s. The end points are
// read while building, so changing them takes effect only after the next StartClicking.
Sequence HandPointerSlider::BuildLoop() {
    auto sequence = Tweens::Sequence();
    Ref<Platform::Transform> self(transform());
    const glm::vec3 start = _startLocalPos;
    // Each round starts from the start point.
    sequence.AppendCallback([self, start] {
        if (Platform::Transform* t = self.get()) t->localPosition(start);
    });
    sequence.Append(Press());
    sequence.Append(Tweens::LocalMove(transform(), _endLocalPos, _moveDuration).SetEase(Ease::InOutSine));
    sequence.Append(Repel());
    sequence.Append(Tweens::LocalMove(transform(), _startLocalPos, _moveBackDuration).SetEase(Ease::Linear));
    return sequence;
}

void HandPointerSlider::ResetPose() {
    HandPointer::ResetPose();
    transform().localPosition(_startLocalPos);
}

}  // namespace Marvek::Plugins::UI
