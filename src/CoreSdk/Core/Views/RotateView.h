#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Views/IView.h"
#include "Platform/Core/Component.h"
#include "Platform/Tweening/Ease.h"

namespace CoreSdk::Core::Views {

// Turns its target (local rotation, the shortest way). With `_customAxis` a show snaps to
// `_startRotation` when the tween is made and turns to `_endRotation`; without, both the show
// and the hide turn to (0, 0, 0).
class RotateView : public Platform::Component, public IView {
    PLATFORM_OBJECT(RotateView, Platform::Component, IView)

    bool _targetCurrentTransform = true;
    Platform::Ref<Platform::Transform> _target;
    float _duration = 0.35f;
    Platform::Tweening::Ease _ease = Platform::Tweening::Ease::OutQuad;
    bool _customAxis = false;
    glm::vec3 _startRotation{0.f};  // Euler degrees
    glm::vec3 _endRotation{0.f};
    bool _useDelay = false;
    float _showDelay = 0.f;
    float _hideDelay = 0.f;

    Platform::Tweening::Tween Show() override;
    Platform::Tweening::Tween Hide() override;
    void ForceHide() override;
    Platform::SceneObject& gameObject() override { return sceneObject(); }

    Platform::Transform* target() const;

private:
    glm::vec3 hiddenRotation() const { return _customAxis ? _startRotation : glm::vec3(0.f); }
};

}  // namespace CoreSdk::Core::Views
