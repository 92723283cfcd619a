#pragma once

#include "CoreSdk/Core/Views/IView.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Views {

// Flashes an object on for a moment: wait `_showDelay`, switch it on, wait `_hideDelay`, switch
// it off. The flash runs on show with `_triggerOnShow` and on hide with `_triggerOnHide`.
class EventCameraView : public Platform::Component, public IView {
    PLATFORM_OBJECT(EventCameraView, Platform::Component, IView)

    bool _seftTarget = true;
    Platform::Ref<Platform::SceneObject> _target;
    float _showDelay = 0.f;
    float _hideDelay = 0.f;
    bool _pause = false;  // not read
    bool _triggerOnShow = false;
    bool _triggerOnHide = false;

    Platform::Tweening::Tween Show() override;
    Platform::Tweening::Tween Hide() override;
    void ForceHide() override;
    Platform::SceneObject& gameObject() override { return sceneObject(); }

    // Its own object with `_seftTarget`, else `_target`.
    Platform::SceneObject* target() const;

private:
    Platform::Tweening::Tween Flash();
};

}  // namespace CoreSdk::Core::Views
