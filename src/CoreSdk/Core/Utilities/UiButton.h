#pragma once

#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/Button.h"

namespace CoreSdk::Core::Utilities {

// The game's face of a UI button on the same object: its clicks become `onClick` while this
// component is switched on. Without a UI button it reads as not interactable and never clicks.
class UiButton : public Platform::Component, public Api::IButton {
    PLATFORM_OBJECT(UiButton, Platform::Component, Api::IButton)

    Platform::SceneObject& gameObject() const override { return sceneObject(); }
    Platform::Transform& transform() const override { return Component::transform(); }
    bool interactable() const override;
    // Setting the present value changes nothing and dispatches nothing.
    void interactable(bool value) override;

    Platform::Button* button() const;
    Platform::RectTransform* rectTransform() const;

    Marvek::Core::Signals::TheSignal<> onInteractableChange;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable Platform::Ref<Platform::Button> _button;
    mutable Platform::Ref<Platform::RectTransform> _rectTransform;
    Platform::Ref<Platform::Button> _listenedButton;
    int _listenerId = 0;
};

}  // namespace CoreSdk::Core::Utilities
