#pragma once

#include <vector>

#include "CoreSdk/Core/Animations/AnimationApplier.h"
#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::Fx::Effects {

// Applies an animator parameter: one applier, or a random one of those switched on.
class AnimationEffect : public Platform::Component, public IPlayEffect {
    PLATFORM_OBJECT(AnimationEffect, Platform::Component, IPlayEffect)

    Platform::Ref<Animations::AnimationApplier> _animation;
    bool _random = false;
    std::vector<Platform::Ref<Animations::AnimationApplier>> _animations;
    bool _applyBool = false;
    bool _applyValue = false;

    // With `_random` and no applier switched on, nothing happens.
    void Play() override;
};

}  // namespace Marvek::Core::Fx::Effects
