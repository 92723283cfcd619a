#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Physics/Rigidbody.h"

namespace Marvek::Idle {

// The avatar's walker: an entered input becomes an input velocity (relative to the camera when
// one is set) at the current walking speed, which each fixed step gives the body horizontally.
class WalkerController : public Platform::Component {
    PLATFORM_OBJECT(WalkerController, Platform::Component)

    WalkerController() { frameCalls(Platform::FrameCalls::Fixed); }

    ModifiedValue<float> _speed{4.f};
    Platform::Ref<Platform::Rigidbody> _rigidbody;
    Platform::Ref<Platform::Transform> _camera;

    void EnterInput(const glm::vec2& input);
    const glm::vec2& input() const { return _input; }
    const glm::vec3& inputVelocity() const { return _inputVelocity; }
    // The body's velocity.
    glm::vec3 velocity() const;

protected:
    void FixedUpdate() override;

private:
    glm::vec2 _input{0.f};
    glm::vec3 _inputVelocity{0.f};
};

}  // namespace Marvek::Idle
