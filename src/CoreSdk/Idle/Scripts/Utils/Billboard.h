#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Rendering/Camera.h"

namespace Marvek::Idle::Scripts::Utils {

// Turns its object to face the way the camera looks.
class Billboard : public Platform::Component {
    PLATFORM_OBJECT(Billboard, Platform::Component)

    Billboard() {
        frameCalls(Platform::FrameCalls::Fixed | Platform::FrameCalls::Update | Platform::FrameCalls::Late);
    }

    // When the turn runs by itself; any other value never runs it.
    enum class UpdateType : int { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

    // The camera-space direction the object's forward axis follows; the default faces the same
    // way as the camera, so the front is seen squarely.
    glm::vec3 _direction{0.f, 0.f, 1.f};
    bool _actualizeInUpdate = false;
    UpdateType _updateType = UpdateType::Update;
    // Taken from the scene's main camera when missing.
    Platform::Ref<Platform::Camera> _cam;

    // Does nothing while there is no camera to face.
    void Actualize();
    // The same turn through the main camera, without keeping it; for use while editing.
    void EditorActualize();

protected:
    void Update() override { RunIf(UpdateType::Update); }
    void LateUpdate() override { RunIf(UpdateType::LateUpdate); }
    void FixedUpdate() override { RunIf(UpdateType::FixedUpdate); }

private:
    void RunIf(UpdateType kind) {
        if (_actualizeInUpdate && _updateType == kind) Actualize();
    }
    void TurnTo(const Platform::Camera& camera);
};

}  // namespace Marvek::Idle::Scripts::Utils
