#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx {

// Turns its own transform locally from _startRotate to _endRotate (Euler degrees) after _delay,
// each time it is switched on.
class RotateAnimation : public Platform::Component {
    PLATFORM_OBJECT(RotateAnimation, Platform::Component)

    glm::vec3 _startRotate{0.f};
    glm::vec3 _endRotate{0.f};
    float _duration = 0.f;
    float _delay = 0.f;
    Platform::Tweening::Ease _ease = Platform::Tweening::Ease::OutQuad;

protected:
    void OnEnable() override;
    void OnDisable() override { _tween.Kill(); }

private:
    Platform::Tweening::Tween _tween;
};

}  // namespace Marvek::Core::Fx
