/*
 * Builds tweens and sequences and hands them back, so the caller can still chain settings on them.
 * The lambdas written here hold Ref handles, look the object up on each call and write nothing
 * once it is gone. Positions of the target that are read here are taken at the call, not when the
 * tween first plays, so a sequence that starts later still works from the earlier place.
 * JumpUpWithScale is put together from MoveUpWithZoomIn and MoveWithZoomOut.
 */
#include "CoreSdk/Core/Utilities/TweenShortcuts.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Math/Math.h"
#include "Platform/Math/Rotation.h"

namespace Marvek::Core::Utilities {

using Platform::Ref;
using Platform::Transform;
using Platform::Tweening::Sequence;
using Platform::Tweening::Tweener;
using Platform::Tweening::Tweens;

namespace {

Tweener<float> FadeTo(Platform::CanvasGroup& group, float alpha, float duration) {
    Ref<Platform::CanvasGroup> ref(group);
    auto tween = Tweens::Fade(
        [ref] {
            const Platform::CanvasGroup* g = ref.get();
            // Zero only stands in for a group that is gone; the setter writes nothing then, so it
            // never shows.
            return g ? g->alpha() : 0.f;
        },
        [ref](const float& a) {
            if (Platform::CanvasGroup* g = ref.get()) g->alpha(a);
        },
        alpha, duration);
    // The group can go without its object; the target kills the tween then.
    tween.SetTarget(group).SetLink(group.sceneObject()).SetUnscaled(false);
    return tween;
}

}  // namespace

Tweener<float> TweenShortcuts::FadeIn(Platform::CanvasGroup& group, float duration) {
    return FadeTo(group, 1.f, duration);
}

Tweener<float> TweenShortcuts::FadeOut(Platform::CanvasGroup& group, float duration) {
    return FadeTo(group, 0.f, duration);
}

Tweener<float> TweenShortcuts::RelativeMove(Transform& target, Transform& destination,
                                            const glm::vec3& offset, float duration) {
    const glm::vec3 start = target.position();
    // The lambda is not mutable and may be copied, so the last seen end sits behind a shared
    // pointer that it can still write through.
    auto lastEnd = std::make_shared<glm::vec3>(destination.position() + offset);
    Ref<Transform> targetRef(target);
    Ref<Transform> destinationRef(destination);
    auto tween = Tweens::Virtual<float>(
        0.f, 1.f, duration, [targetRef, destinationRef, start, offset, lastEnd](const float& value) {
            Transform* t = targetRef.get();
            if (!t) return;
            if (const Transform* d = destinationRef.get()) *lastEnd = d->position() + offset;
            // The start stays fixed while the end may move: with start x 0 and an end going from
            // 10 to 20, a value of 0.5 gives 5 before the shift and 10 after it.
            t->position(Platform::Math::Lerp(start, *lastEnd, value));
        });
    tween.SetTarget(target);
    return tween;
}

Sequence TweenShortcuts::Jump(Transform& target, const glm::vec3& jump, float duration) {
    // Both legs use this saved point: with local y 2, a jump of 3 and a duration of 1, y reaches 5
    // after 0.5 s and is back at 2 after 1 s.
    const glm::vec3 start = target.localPosition();
    const float half = duration * 0.5f;
    Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::LocalMove(target, start + jump, half).SetEase(Ease::InOutSine))
        .Append(Tweens::LocalMove(target, start, half).SetEase(Ease::InOutSine))
        .SetUnscaled(false);
    return sequence;
}

Sequence TweenShortcuts::MoveUpWithZoomIn(Transform& target, const glm::vec3& positionKick, float scale,
                                          float duration) {
    Sequence sequence = Tweens::Sequence();
    sequence
        .Append(
            Tweens::LocalMove(target, target.localPosition() + positionKick, duration).SetEase(Ease::OutBack))
        .Join(Tweens::Scale(target, scale, duration));
    return sequence;
}

// The position is the local end point itself, unlike the kick in MoveUpWithZoomIn, which is added
// to the present position.
Sequence TweenShortcuts::MoveWithZoomOut(Transform& target, const glm::vec3& localPosition, float scale,
                                         float duration, Ease /*ease: not used*/) {
    Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::LocalMove(target, localPosition, duration).SetEase(Ease::InQuad))
        .Join(Tweens::Scale(target, scale, duration).SetEase(Ease::InBack));
    return sequence;
}

Sequence TweenShortcuts::JumpUpWithScale(Transform& target, const glm::vec3& positionKick, float kickScale,
                                         float inDuration, float outDuration, float endScale, Ease ease) {
    // Saved before the kick begins, because the target stands at start + kick when the second part
    // runs. With y 1 and a kick of 2 it rises to 3 and returns to 1.
    const glm::vec3 start = target.localPosition();
    Sequence sequence = Tweens::Sequence();
    sequence.Append(MoveUpWithZoomIn(target, positionKick, kickScale, inDuration))
        .Append(MoveWithZoomOut(target, start, endScale, outDuration, ease));
    return sequence;
}

Tweener<int> TweenShortcuts::DoCounter(Platform::Label& label, int start, int end, float duration,
                                       std::function<void(int)> callback) {
    Ref<Platform::Label> ref(label);
    auto tween =
        Tweens::Virtual<int>(start, end, duration, [ref, cb = std::move(callback)](const int& value) {
            Platform::Label* l = ref.get();
            // A missing label also skips the callback, so the callback runs only after the text is
            // written.
            if (!l) return;
            l->text(std::to_string(value));
            if (cb) cb(value);
        });
    tween.SetTarget(label);
    return tween;
}

Tweener<float> TweenShortcuts::DoSmoothRotate(Transform& target, float speed, float duration) {
    Ref<Transform> ref(target);
    // The tween's own value is ignored; it only keeps the lambda called for the duration. The turn
    // comes from the frame time: speed 90 and a frame of 0.02 s give 1.8 degrees about each axis.
    auto tween = Tweens::Virtual<float>(0.f, 1.f, duration, [ref, speed](const float&) {
        if (Transform* t = ref.get()) t->Rotate(glm::vec3(speed * Platform::Time::deltaTime()));
    });
    tween.SetTarget(target).SetUnscaled(false);
    return tween;
}

Sequence TweenShortcuts::JumpX(Transform& target, const glm::vec3& destination, float jumpPower,
                               float moveDuration, float jumpDuration, Ease moveEase) {
    // The y and z moves run outside the returned sequence, so settings made on that sequence do
    // not reach them.
    Tweens::MoveY(target, destination.y, moveDuration).SetEase(moveEase);
    Tweens::MoveZ(target, destination.z, moveDuration).SetEase(moveEase);
    // A move of 1 s with a jump of 0.3 s leaves 0.7 s, so x arrives together with y and z. A jump
    // of 1.5 s gives 0, not -0.5, and x then takes 1.5 s.
    const float rest = std::max(0.f, moveDuration - jumpDuration);
    Sequence sequence = Tweens::Sequence();
    sequence
        .Append(Tweens::MoveX(target, target.position().x + jumpPower, jumpDuration).SetEase(Ease::InOutSine))
        .Append(Tweens::MoveX(target, destination.x, rest).SetEase(Ease::InOutSine));
    return sequence;
}

}  // namespace Marvek::Core::Utilities
