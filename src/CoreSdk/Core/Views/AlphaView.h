#pragma once

#include "CoreSdk/Core/Views/IView.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/CanvasGroup.h"

namespace CoreSdk::Core::Views {

// Fades a canvas group in (to 0 when inverted) and out (to 1 when inverted). ForceHide sets
// alpha 0 whichever way the view is inverted.
class AlphaView : public Platform::Component, public IView {
    PLATFORM_OBJECT(AlphaView, Platform::Component, IView)

    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    float _duration = 0.35f;
    bool _inverted = false;
    // At the end of a fade the group becomes interactable when shown, not when hidden.
    bool _changeInteractable = false;

    Platform::Tweening::Tween Show() override;
    Platform::Tweening::Tween Hide() override;
    void ForceHide() override;
    Platform::SceneObject& gameObject() override { return sceneObject(); }

private:
    Platform::Tweening::Tween FadeTo(float alpha, bool interactableAtEnd);
};

}  // namespace CoreSdk::Core::Views
