#pragma once

#include <vector>

#include "CoreSdk/Core/Animations/AnimationApplier.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::Animations {

// Sets the bool of a randomly picked applier; every applier is picked once before any repeats.
class RandomBoolAnimationApplier : public Platform::Component {
    PLATFORM_OBJECT(RandomBoolAnimationApplier, Platform::Component)

    std::vector<Platform::Ref<AnimationApplier>> _animations;

    // Does nothing while a pick is remembered; else picks, remembers it and sets its bool.
    void Apply(AnimatorLinker* linker);
    // Sets a pick's bool on its own linker without remembering it.
    void Apply();
    // Clears the remembered pick's bool and forgets it.
    void Revert(AnimatorLinker* linker);
    void Revert();

    AnimationApplier* animationApplier() const { return _animationApplier.get(); }

private:
    AnimationApplier* Pick();

    std::vector<Platform::Ref<AnimationApplier>> _animationsPool;
    Platform::Ref<AnimationApplier> _animationApplier;
};

}  // namespace Marvek::Core::Animations
