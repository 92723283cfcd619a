#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Fx/TweenAnimation.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/Tweening/TweenCore.h"

namespace Marvek::Core::Fx {

// Scales its own transform from _startScale to _endScale: once after _delay (and back again
// after _autoHideDelay with _autoHide), or in loops with _loop (no delay then).
class ZoomAnimation : public TweenAnimation<Platform::Transform> {
    PLATFORM_OBJECT(ZoomAnimation, TweenAnimation<Platform::Transform>)

    glm::vec3 _startScale{0.f, 0.f, 0.f};
    glm::vec3 _endScale{1.f, 1.f, 1.f};
    Platform::Tweening::Ease _ease = Platform::Tweening::Ease::OutBack;
    float _duration = 1.f;
    float _delay = 0.f;
    bool _autoHide = false;
    float _autoHideDelay = 0.f;
    Platform::Tweening::Ease _hideEase = Platform::Tweening::Ease::InBack;
    bool _loop = false;
    int _loopsCount = 0;
    Platform::Tweening::LoopType _loopType = Platform::Tweening::LoopType::Restart;
    bool _unscaledTime = false;

    using TweenAnimation::Animate;
    Platform::Tweening::Tween Animate(Platform::Transform& target) override;
    void OnRestore() override { transform().localScale(_startScale); }

protected:
    Platform::Transform* animated() override { return &transform(); }
};

}  // namespace Marvek::Core::Fx
