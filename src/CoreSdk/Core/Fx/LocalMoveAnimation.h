/*
 * Holds the settings of a delayed local move and ties the animation base class to the component's
 * own transform, both as the thing animated and as the thing put back on restore.
 */
#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Fx/TweenAnimation.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Ease.h"

namespace Marvek::Core::Fx {

// Moves its own transform locally from _startPosition by _positionDelta after _delay.
class LocalMoveAnimation : public TweenAnimation<Platform::Transform> {
    PLATFORM_OBJECT(LocalMoveAnimation, TweenAnimation<Platform::Transform>)

    glm::vec3 _startPosition{0.f};
    glm::vec3 _positionDelta{0.f};
    float _moveTime = 0.f;
    float _delay = 0.f;
    Platform::Tweening::Ease _ease = Platform::Tweening::Ease::OutQuad;

    using TweenAnimation::Animate;
    Platform::Tweening::Tween Animate(Platform::Transform& target) override;
    // Goes back to the configured start, not to where the transform stood before the animation
    // ran.
    void OnRestore() override { transform().localPosition(_startPosition); }

protected:
    Platform::Transform* animated() override { return &transform(); }
};

}  // namespace Marvek::Core::Fx
