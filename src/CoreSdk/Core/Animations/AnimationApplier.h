#pragma once

#include <string>

#include "CoreSdk/Core/Animations/AnimatorLinker.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::Animations {

// Sets one animator parameter. The kind is the first flag set in the order float, trigger, int,
// bool; a trigger by default.
class AnimationApplier : public Platform::Component {
    PLATFORM_OBJECT(AnimationApplier, Platform::Component)

    std::string _animation;
    bool _getLinkerFromParent = false;
    Platform::Ref<AnimatorLinker> _linker;
    bool _bool = false;
    bool _int = false;
    bool _float = false;
    bool _trigger = true;
    int _applyIntValue = 0;
    bool _applyBoolValue = false;
    float _applyFloatValue = 0.f;

    // `_linker`, or with `_getLinkerFromParent` the nearest linker in its parents (its own
    // object first, inactive ones included), looked up once.
    AnimatorLinker* linker();
    const std::string& animationName() const { return _animation; }

    void Apply();
    void Apply(AnimatorLinker* linker);

    void ApplyBool(bool value);
    void ApplyBool(bool value, AnimatorLinker* linker);
    void ApplyBool(bool value, Platform::Animator* animator);
    void ApplyInt(int value);
    void ApplyInt(int value, AnimatorLinker* linker);
    void ApplyInt(int value, Platform::Animator* animator);
    void ApplyFloat(float value);
    void ApplyFloat(float value, AnimatorLinker* linker);
    void ApplyFloat(float value, Platform::Animator* animator);
    void ApplyAsTrigger();
    void ApplyAsTrigger(AnimatorLinker* linker);
    void ApplyAsTrigger(Platform::Animator* animator);
    // The opposite of `_applyBoolValue`, only for a bool parameter.
    void RevertBool();
    void RevertBool(AnimatorLinker* linker);

    // Kills the tweens this applier started.
    void SetRootMotion();
    // Also switches root motion off and eases the animator's transform back to its origin.
    void ResetRootMotion();

private:
    static Platform::Animator* AnimatorOf(AnimatorLinker* linker) {
        return linker ? linker->animator() : nullptr;
    }

    Platform::Ref<AnimatorLinker> _linkerCashed;
    bool _linkerLooked = false;
};

}  // namespace Marvek::Core::Animations
