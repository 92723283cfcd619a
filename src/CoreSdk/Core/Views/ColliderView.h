/*
 * Switches a collider through delayed calls, so a tween killed before its delay has passed leaves
 * the collider as it was; ForceHide skips the delay and switches it off directly.
 */
#pragma once

#include "CoreSdk/Core/Views/IView.h"
#include "Platform/Core/Component.h"
#include "Platform/Physics/Collider.h"

namespace CoreSdk::Core::Views {

// Switches a collider on after `_showDelay` and off after `_disableDelay`.
class ColliderView : public Platform::Component, public IView {
    PLATFORM_OBJECT(ColliderView, Platform::Component, IView)

    float _showDelay = 0.f;
    float _disableDelay = 0.f;
    Platform::Ref<Platform::Collider> _collider;

    Platform::Tweening::Tween Show() override;
    Platform::Tweening::Tween Hide() override;
    void ForceHide() override;
    Platform::SceneObject& gameObject() override { return sceneObject(); }
};

}  // namespace CoreSdk::Core::Views
