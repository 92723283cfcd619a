#pragma once

#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace Marvek::Core::UI::Buttons {

// A button that stands for another one: it relays the linked button's clicks (while switched
// on) and its interactable state.
class UiButtonLinker : public Platform::Component, public CoreSdk::Core::Api::IButton {
    PLATFORM_OBJECT(UiButtonLinker, Platform::Component, CoreSdk::Core::Api::IButton)

    Platform::Ref<CoreSdk::Core::Utilities::UiButton> _button;

    Platform::SceneObject& gameObject() const override { return sceneObject(); }
    Platform::Transform& transform() const override { return Component::transform(); }
    // The linked button's; false without one.
    bool interactable() const override { return _button && _button->interactable(); }
    void interactable(bool value) override {
        if (auto* b = _button.get()) b->interactable(value);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Relay() { onClick.Dispatch(); }

    Platform::Ref<CoreSdk::Core::Utilities::UiButton> _listened;
};

}  // namespace Marvek::Core::UI::Buttons
