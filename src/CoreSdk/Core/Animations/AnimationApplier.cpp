/*
 * Drives one animator parameter, named by _animation, from values set on the component. Calls
 * narrow step by step: an overload without a target resolves linker(), the linker overload
 * resolves its animator, and the animator overload does the write. A missing linker or animator
 * ends the call silently. The root-motion pair works through tweens that share one id per applier.
 */
#include "CoreSdk/Core/Animations/AnimationApplier.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Animations {

using Platform::Tweening::Tweens;

AnimatorLinker* AnimationApplier::linker() {
    if (!_getLinkerFromParent) return _linker.get();
    // The flag is set before the search, so a search that finds nothing is not repeated and later
    // calls keep returning null.
    if (!_linkerLooked) {
        _linkerLooked = true;
        _linkerCashed =
            Platform::Ref<AnimatorLinker>(sceneObject().GetComponentInParent<AnimatorLinker>(true));
    }
    return _linkerCashed.get();
}

void AnimationApplier::Apply() {
    Apply(linker());
}

void AnimationApplier::Apply(AnimatorLinker* l) {
    // Since _trigger starts out true, an int or bool applier needs it cleared: with _trigger and
    // _bool both set, SetTrigger runs and _applyBoolValue is ignored.
    if (_float) {
        ApplyFloat(_applyFloatValue, l);
    } else if (_trigger) {
        ApplyAsTrigger(l);
    } else if (_int) {
        ApplyInt(_applyIntValue, l);
    } else if (_bool) {
        ApplyBool(_applyBoolValue, l);
    }
}

void AnimationApplier::ApplyBool(bool value) {
    ApplyBool(value, linker());
}
void AnimationApplier::ApplyBool(bool value, AnimatorLinker* l) {
    ApplyBool(value, AnimatorOf(l));
}
void AnimationApplier::ApplyBool(bool value, Platform::Animator* animator) {
    if (animator) animator->SetBool(_animation, value);
}

void AnimationApplier::ApplyInt(int value) {
    ApplyInt(value, linker());
}
void AnimationApplier::ApplyInt(int value, AnimatorLinker* l) {
    ApplyInt(value, AnimatorOf(l));
}
void AnimationApplier::ApplyInt(int value, Platform::Animator* animator) {
    if (animator) animator->SetInteger(_animation, value);
}

void AnimationApplier::ApplyFloat(float value) {
    ApplyFloat(value, linker());
}
void AnimationApplier::ApplyFloat(float value, AnimatorLinker* l) {
    ApplyFloat(value, AnimatorOf(l));
}
void AnimationApplier::ApplyFloat(float value, Platform::Animator* animator) {
    if (animator) animator->SetFloat(_animation, value);
}

void AnimationApplier::ApplyAsTrigger() {
    ApplyAsTrigger(linker());
}
void AnimationApplier::ApplyAsTrigger(AnimatorLinker* l) {
    ApplyAsTrigger(AnimatorOf(l));
}
void AnimationApplier::ApplyAsTrigger(Platform::Animator* animator) {
    if (animator) animator->SetTrigger(_animation);
}

void AnimationApplier::RevertBool() {
    RevertBool(linker());
}
void AnimationApplier::RevertBool(AnimatorLinker* l) {
    // Writes the negated configured value, not the one the parameter held before: with
    // _applyBoolValue true it writes false.
    if (_bool) ApplyBool(!_applyBoolValue, l);
}

void AnimationApplier::SetRootMotion() {
    Tweens::Kill(Platform::Tweening::TweenId(instanceId()));
}

void AnimationApplier::ResetRootMotion() {
    const Platform::Tweening::TweenId id(instanceId());
    // Ending the earlier tweens first keeps two runs from pulling the same transform at once.
    Tweens::Kill(id);
    Platform::Animator* animator = AnimatorOf(linker());
    if (!animator) return;
    animator->applyRootMotion(false);
    Platform::Transform& t = animator->transform();
    Tweens::LocalMove(t, glm::vec3(0.f), 0.1f).SetId(id);
    // glm takes w first, so this is the identity rotation; it eases over 0.35 against 0.1 for the
    // position.
    Tweens::LocalRotateQuaternion(t, glm::quat(1.f, 0.f, 0.f, 0.f), 0.35f).SetId(id);
}

}  // namespace Marvek::Core::Animations
