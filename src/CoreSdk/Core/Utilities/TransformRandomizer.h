#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"

namespace Marvek::Core::Utilities {

// Gives its object a random uniform scale and a random rotation on its first frame.
class TransformRandomizer : public Platform::Component {
    PLATFORM_OBJECT(TransformRandomizer, Platform::Component)

    // The two ends of the scale range, in either order; both can be drawn.
    glm::vec2 _scaleRange{1.f, 1.f};
    // Per-axis Euler degrees, both ends included.
    glm::vec3 _rotationMin{0.f};
    glm::vec3 _rotationMax{0.f};

protected:
    void Start() override;
};

}  // namespace Marvek::Core::Utilities
