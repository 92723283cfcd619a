#pragma once

#include <glm/glm.hpp>

namespace Marvek::Core::UI::TutorialMask {

// A spotlight as a tutorial step authors it: its offset from the target and its size.
struct MaskData {
    glm::vec2 delta{0.f};
    float diameter = 0.f;

    MaskData() = default;
    MaskData(const glm::vec2& d, float size) : delta(d), diameter(size) {}
};

}  // namespace Marvek::Core::UI::TutorialMask
