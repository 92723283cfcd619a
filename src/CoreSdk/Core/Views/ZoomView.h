#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Views/IView.h"
#include "Platform/Core/Component.h"
#include "Platform/Tweening/Ease.h"

namespace CoreSdk::Core::Views {

// Scales its target in and out. With `_customAxis` a show snaps to `_startScale` when the tween is
// made (not when it starts) and grows to `_endScale`; without, it grows to 1 and shrinks to 0.
class ZoomView : public Platform::Component, public IView {
    PLATFORM_OBJECT(ZoomView, Platform::Component, IView)

    bool _targetCurrentTransform = true;
    Platform::Ref<Platform::Transform> _target;
    float _duration = 0.35f;
    Platform::Tweening::Ease _ease = Platform::Tweening::Ease::OutBack;
    bool _customHideEasing = false;
    Platform::Tweening::Ease _hideEase = Platform::Tweening::Ease::InBack;
    bool _customAxis = false;
    glm::vec3 _startScale{0.f};
    glm::vec3 _endScale{1.f};
    // With `_useDelay` each tween waits its own delay, which adds to its place in a sequence.
    bool _useDelay = false;
    float _showDelay = 0.f;
    float _hideDelay = 0.f;

    Platform::Tweening::Tween Show() override;
    Platform::Tweening::Tween Hide() override;
    void ForceHide() override;
    Platform::SceneObject& gameObject() override { return sceneObject(); }

    // The own transform with `_targetCurrentTransform`, else `_target`.
    Platform::Transform* target() const;

private:
    glm::vec3 hiddenScale() const { return _customAxis ? _startScale : glm::vec3(0.f); }
};

}  // namespace CoreSdk::Core::Views
