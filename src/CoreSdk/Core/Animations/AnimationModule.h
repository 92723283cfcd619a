#pragma once

#include "Platform/Core/Component.h"

namespace Marvek::Core::Animations {

// A component that runs one animation when asked (pulsers, bouncers, punchers).
class AnimationModule : public Platform::Component {
    PLATFORM_OBJECT(AnimationModule, Platform::Component)
    virtual void Animate() = 0;
};

}  // namespace Marvek::Core::Animations
