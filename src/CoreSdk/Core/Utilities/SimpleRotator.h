#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"

namespace Marvek::Core::Utilities {

// Turns a transform about its own axes at a constant, modifiable rate.
class SimpleRotator : public Platform::Component {
    PLATFORM_OBJECT(SimpleRotator, Platform::Component)

    SimpleRotator() { frameCalls(Platform::FrameCalls::Update); }

    Platform::Ref<Platform::Transform> _target;
    // Degrees per second, as a factor of the axis.
    ModifiedValue<float> _rotateSpeed{1.f};
    // Euler degrees per second at speed 1.
    glm::vec3 _rotateAxis{0.f, 90.f, 0.f};
    bool _unscaledTime = false;

protected:
    void Update() override;
    void OnDestroy() override { _rotateSpeed.Dispose(); }
};

}  // namespace Marvek::Core::Utilities
