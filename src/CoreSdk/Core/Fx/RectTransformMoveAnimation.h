#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx {

// Slides its rect transform from _startAnchoredPosition to its destination each time it is
// switched on. The destination is fixed when the component is created: the anchored position
// it had then (with _endPositionAtStart) or _endAnchoredPosition.
class RectTransformMoveAnimation : public Platform::Component {
    PLATFORM_OBJECT(RectTransformMoveAnimation, Platform::Component)

    glm::vec2 _startAnchoredPosition{0.f};
    bool _endPositionAtStart = true;
    glm::vec2 _endAnchoredPosition{0.f};
    float _durarion = 0.f;
    Platform::Tweening::Ease _ease = Platform::Tweening::Ease::OutQuad;

    const glm::vec2& destination() const { return _destination; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 _destination{0.f};
    Platform::Tweening::Tween _tween;
};

}  // namespace Marvek::Core::Fx
