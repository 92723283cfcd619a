#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Rendering/Camera.h"

namespace Marvek::Idle {

// A source of movement for a directly steered character. Users listen to its three events;
// senders can hold it disabled.
class MovementHandler : public Platform::Component {
    PLATFORM_OBJECT(MovementHandler, Platform::Component)

    Core::Signals::TheSignal<> OnStartMove;
    Core::Signals::TheSignal<> OnStopMove;
    Core::Signals::TheSignal<glm::vec3> OnMove;
    Core::Signals::TheSignal<> onBlockHandle;

    // The scene's main camera, looked up on first read.
    Platform::Camera* cam() {
        if (!_camera) _camera = Platform::Ref<Platform::Camera>(Platform::Camera::main());
        return _camera.get();
    }

    virtual bool IsEnabled() const = 0;
    virtual glm::vec3 GetInput() = 0;
    virtual void DisableHandle(const Platform::Object& sender) = 0;
    virtual void EnableHandle(const Platform::Object& sender) = 0;

private:
    Platform::Ref<Platform::Camera> _camera;
};

// Something that takes the scene's handler from the input system.
struct IHandlerUser {
    PLATFORM_INTERFACE(IHandlerUser)
    virtual void SetHandler(MovementHandler* handler) = 0;
};

}  // namespace Marvek::Idle
