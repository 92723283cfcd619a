#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"

namespace Marvek::Idle::Scripts::Utils {

// Keeps its object's up axis on a world axis, turning it the shortest way every frame.
class AlignToAxis : public Platform::Component {
    PLATFORM_OBJECT(AlignToAxis, Platform::Component)

    AlignToAxis() { frameCalls(Platform::FrameCalls::Update); }

    glm::vec3 alignmentAxis{0.f, 1.f, 0.f};

protected:
    void Update() override;
};

}  // namespace Marvek::Idle::Scripts::Utils
