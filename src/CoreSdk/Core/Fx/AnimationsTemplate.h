#pragma once

#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx {

// Ready-made zooms on game time, linked to the target's object.
class AnimationsTemplate {
public:
    AnimationsTemplate() = delete;

    // A uniform scale to `zoom` with an out-back ease.
    static Platform::Tweening::Tween ZoomIn(Platform::Transform& target, float zoom, float duration);
    // A scale to 0 with an in-back ease.
    static Platform::Tweening::Tween ZoomOut(Platform::Transform& target, float duration);
};

}  // namespace Marvek::Core::Fx
