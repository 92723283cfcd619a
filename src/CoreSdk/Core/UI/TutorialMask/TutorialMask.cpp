/*
 * Moves, sizes and fades the tutorial's hole, hand, backdrop and label as one tween sequence. The
 * show methods all end in StartShow, which receives either an anchored target or a world target
 * and builds the sequence from the elements that are present. Hide builds the reverse one, while
 * ForceHide sets its values without a tween. All of them share _maskTween and kill it before
 * touching the elements' rects or alphas, so that two animations never drive the same rect or
 * alpha together.
 */
#include "CoreSdk/Core/UI/TutorialMask/TutorialMask.h"

#include "CoreSdk/Core/Utilities/TweenShortcuts.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/RectTransformUtility.h"

namespace Marvek::Core::UI::TutorialMask {

using Marvek::Core::Utilities::TweenShortcuts;
using Platform::CanvasGroup;
using Platform::RectTransform;
using Platform::Ref;
using Platform::Tweening::Tweens;

namespace {

RectTransform* RectOf(CanvasGroup* group) {
    return group ? group->sceneObject().rectTransform() : nullptr;
}

void SetAlpha(CanvasGroup* group, float alpha) {
    if (group) group->alpha(alpha);
}

}  // namespace

glm::vec2 TutorialMask::LabelPlace(const glm::vec2& position, float diameter) const {
    // A hole at (100, -200) with diameter 300 and a _labelDelta of (0, 50) puts the label at (0,
    // 0): -200 + 150 + 50 vertically, while the hole's 100 is ignored.
    return {_labelDelta.x, position.y + diameter * 0.5f + _labelDelta.y};
}

Platform::Canvas* TutorialMask::canvas() {
    // While the reference is empty each call searches again, so a canvas that appears later is
    // still found.
    if (!_canvas) _canvas = Ref<Platform::Canvas>(sceneObject().GetComponentInParent<Platform::Canvas>(true));
    return _canvas.get();
}

Platform::Camera* TutorialMask::cam() {
    if (!_cam) _cam = Ref<Platform::Camera>(Platform::Camera::main());
    return _cam.get();
}

void TutorialMask::SetObjectsActive(bool on) {
    if (UiMask* mask = _mask.get()) mask->sceneObject().SetActive(on);
    if (CanvasGroup* overlay = _overlay.get()) overlay->sceneObject().SetActive(on);
    if (CanvasGroup* hand = _hand.get()) hand->sceneObject().SetActive(on);
}

void TutorialMask::ForceHide() {
    // Must come first, or a running show would go on writing over the values set below.
    _maskTween.Kill();
    SetObjectsActive(false);
    UiMask* mask = _mask.get();
    SetAlpha(mask ? mask->canvasGroup() : nullptr, 0.f);
    SetAlpha(_overlay.get(), 0.f);
    SetAlpha(_hand.get(), 0.f);
    RectTransform* maskRect = mask ? mask->rectTransform() : nullptr;
    if (maskRect) maskRect->sizeDelta(glm::vec2(_defaultDiameter));
    if (RectTransform* labelRect = _label ? _label->rectTransform() : nullptr) {
        // The label is placed over the hole where it stands now; without a mask, over the origin.
        labelRect->anchoredPosition(
            LabelPlace(maskRect ? maskRect->anchoredPosition() : glm::vec2(0.f), _defaultDiameter));
    }
}

void TutorialMask::ShowWorld(const glm::vec3& worldPosition, const MaskData& data) {
    const glm::vec2 screen = Platform::RectTransformUtility::WorldToScreenPoint(cam(), worldPosition);
    glm::vec2 local(0.f);
    // The hole is moved by anchored position, so the screen point is converted into the canvas's
    // local space. Without a canvas rect the raw screen point is used instead.
    if (Platform::Canvas* c = canvas(); c && c->sceneObject().rectTransform()) {
        Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*c->sceneObject().rectTransform(),
                                                                           screen, c->eventCamera(), local);
    } else {
        local = screen;
    }
    Show(local, data);
}

void TutorialMask::ShowUi(const glm::vec3& worldPosition, const MaskData& data) {
    StartShow(nullptr, &worldPosition, data);
}

void TutorialMask::Show(const glm::vec2& anchoredPosition, const MaskData& data) {
    StartShow(&anchoredPosition, nullptr, data);
}

void TutorialMask::Show() {
    Show(glm::vec2(0.f, -350.f), MaskData(glm::vec2(0.f), 350.f));
}

void TutorialMask::ShowСanvas(RectTransform& rect, float radius) {
    // The position is read once, so the hole does not follow the element if it moves later.
    ShowUi(rect.position(), MaskData(glm::vec2(0.f), radius));
}

void TutorialMask::ShowСanvas(const glm::vec3& worldPosition, const MaskData& data) {
    ShowUi(worldPosition, data);
}

// Exactly one of the two targets must be non-null: the mask branch below dereferences worldTarget
// whenever anchoredTarget is null. Both are read only during this call, so pointers to the
// callers' arguments are enough.
void TutorialMask::StartShow(const glm::vec2* anchoredTarget, const glm::vec3* worldTarget,
                             const MaskData& data) {
    // ForceHide leaves these objects switched off, so they are switched on before anything is
    // animated.
    SetObjectsActive(true);
    _maskTween.Kill();

    UiMask* mask = _mask.get();
    CanvasGroup* maskGroup = mask ? mask->canvasGroup() : nullptr;
    RectTransform* maskRect = mask ? mask->rectTransform() : nullptr;
    CanvasGroup* hand = _hand.get();
    RectTransform* handRect = RectOf(hand);
    CanvasGroup* overlay = _overlay.get();
    Elements::LabelPanel* label = _label.get();
    CanvasGroup* labelGroup = label ? label->canvasGroup() : nullptr;
    RectTransform* labelRect = label ? label->rectTransform() : nullptr;
    const glm::vec2 delta = data.delta;
    const float diameter = data.diameter;

    auto fades = Tweens::Sequence();
    if (maskGroup) fades.Join(TweenShortcuts::FadeIn(*maskGroup, _fadeDuration));
    // The hand disappears in half the fade time, so that it is not seen sliding to its new place,
    // and returns only with the Append below.
    if (hand) fades.Join(TweenShortcuts::FadeOut(*hand, _fadeDuration * 0.5f));
    if (overlay) fades.Join(TweenShortcuts::FadeIn(*overlay, _fadeDuration));
    if (labelGroup) fades.Join(TweenShortcuts::FadeIn(*labelGroup, _fadeDuration));

    auto sequence = Tweens::Sequence();
    sequence.Join(fades);
    if (maskRect) sequence.Join(Tweens::SizeDelta(*maskRect, glm::vec2(diameter), _sizeDeltaDuration));
    // A world target gives no canvas point from which to compute the label's place, so the label
    // only fades in then.
    if (anchoredTarget && labelRect) {
        sequence.Join(
            Tweens::AnchorPos(*labelRect, LabelPlace(*anchoredTarget + delta, diameter), _moveDuration));
    }
    // The hand is a child of the hole. With an anchored target and a delta of (40, -60) the hole
    // stops at target + (40, -60), and the hand at (-40, 60) inside it lands back on the target.
    if (handRect) sequence.Join(Tweens::AnchorPos(*handRect, -delta, _moveDuration));
    if (maskRect) {
        if (anchoredTarget) {
            sequence.Join(Tweens::AnchorPos(*maskRect, *anchoredTarget + delta, _moveDuration));
        } else {
            sequence.Join(Tweens::Move(*maskRect, *worldTarget, _moveDuration));
        }
    }
    // Appended, not joined, so it waits for everything above: with the default durations the hand
    // is gone by 0.25 s and fades in from 0.5 s to 1 s.
    if (hand) sequence.Append(TweenShortcuts::FadeIn(*hand, _fadeDuration));
    sequence.SetLink(sceneObject()).SetUnscaled(false);
    _maskTween = sequence;
}

void TutorialMask::Hide() {
    _maskTween.Kill();

    UiMask* mask = _mask.get();
    CanvasGroup* maskGroup = mask ? mask->canvasGroup() : nullptr;
    RectTransform* maskRect = mask ? mask->rectTransform() : nullptr;
    Elements::LabelPanel* label = _label.get();
    CanvasGroup* labelGroup = label ? label->canvasGroup() : nullptr;
    RectTransform* labelRect = label ? label->rectTransform() : nullptr;

    auto sequence = Tweens::Sequence();
    // Elements that are not set are null here and are skipped.
    for (CanvasGroup* group : {maskGroup, _overlay.get(), _hand.get(), labelGroup}) {
        if (group) sequence.Join(TweenShortcuts::FadeOut(*group, _hideDuration));
    }
    if (maskRect) sequence.Join(Tweens::SizeDelta(*maskRect, glm::vec2(_defaultDiameter), _hideDuration));
    if (labelRect) {
        // The hole stays where it is until the sequence completes, so the label settles above its
        // present position.
        const glm::vec2 from = maskRect ? maskRect->anchoredPosition() : glm::vec2(0.f);
        sequence.Join(Tweens::AnchorPos(*labelRect, LabelPlace(from, _defaultDiameter), _hideDuration));
    }
    // The hole jumps back to the origin only after the fade-out, when the jump no longer shows.
    // The reference is checked because the rect may be gone by then.
    sequence.SetLink(sceneObject()).SetUnscaled(false).OnComplete([rect = Ref<RectTransform>(maskRect)] {
        if (RectTransform* r = rect.get()) r->anchoredPosition(glm::vec2(0.f));
    });
    // Kept like a show's, so that the next show stops it where it stands instead of running
    // beside it and snapping the hole back to rest when it completes.
    _maskTween = sequence;
}

}  // namespace Marvek::Core::UI::TutorialMask
