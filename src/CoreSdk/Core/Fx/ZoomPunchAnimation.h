#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Fx/TweenAnimation.h"
#include "Platform/Core/Transform.h"

namespace Marvek::Core::Fx {

// A scale punch of its own transform (vibrato 2, elasticity 1), repeated _loops times with
// _looped.
class ZoomPunchAnimation : public TweenAnimation<Platform::Transform> {
    PLATFORM_OBJECT(ZoomPunchAnimation, TweenAnimation<Platform::Transform>)

    glm::vec3 _punch{0.f};
    float _duration = 1.f;
    bool _looped = false;
    int _loops = 0;

    using TweenAnimation::Animate;
    Platform::Tweening::Tween Animate(Platform::Transform& target) override;
    void OnRestore() override { transform().localScale(glm::vec3(1.f)); }

protected:
    Platform::Transform* animated() override { return &transform(); }
};

}  // namespace Marvek::Core::Fx
