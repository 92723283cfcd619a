#pragma once

#include "CoreSdk/Core/Api/IButton.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "CoreSdk/Core/Utilities/WorldTap.h"
#include "Platform/Core/ListenerList.h"

namespace CoreSdk::Core::Utilities {

// An object of the level world that the player taps. Every frame it is active it reads the frame's
// WorldTap: a touch lifted this frame (or a primary mouse press) that is not over any UI element
// clicks it when the main camera's ray hits its own collider first (within 100 units).
class WorldButton : public Api::CallbackMono, public Api::IButton, public Api::IAwake, public Api::IOnEnable {
    PLATFORM_OBJECT(WorldButton, Api::CallbackMono, Api::IButton, Api::IAwake, Api::IOnEnable)

    WorldButton() { frameCalls(Platform::FrameCalls::Update); }

    static constexpr float kRayLength = WorldTap::kRayLength;
    // Activation delays up to this long are ignored.
    static constexpr float kMinActivateDelay = 0.05f;

    // Seconds the button stays non-interactable after each activation (when above 0.05).
    float _activateDelay = 0.f;
    // Invoked after onClick on every tap.
    Platform::ListenerList<> events{Platform::ListenerErrors::Propagate};
    // Taps are ignored while it holds any sender.
    Marvek::Core::Utilities::Blocker blocker;

    bool interactable() const override { return _interactable; }
    void interactable(bool value) override { _interactable = value; }

    // Registers with the scene's WorldButtonsContainer (none: the button is simply not
    // registered, so the container's blocks never reach it).
    void OnAwake() override;
    void OnActivate() override;

    Platform::SceneObject& gameObject() const override { return sceneObject(); }
    Platform::Transform& transform() const override { return Component::transform(); }

protected:
    void Update() override;

private:
    bool _interactable = true;
    // The engine's tap system, found at the first frame: it outlives every object of its engine,
    // and a lookup in each frame of each button was most of the button's cost.
    WorldTap* _tap = nullptr;
};

}  // namespace CoreSdk::Core::Utilities
