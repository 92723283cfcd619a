#pragma once

#include <glm/glm.hpp>

namespace Platform::Math {

// RGBA, each channel a float in [0, 1]. A plain glm vector, so colours tween and blend like any
// other vector (Lerp in Math.h).
using Color = glm::vec4;

namespace Colors {
inline constexpr Color white{1.f, 1.f, 1.f, 1.f};
inline constexpr Color black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color clear{0.f, 0.f, 0.f, 0.f};
inline constexpr Color red{1.f, 0.f, 0.f, 1.f};
inline constexpr Color green{0.f, 1.f, 0.f, 1.f};
inline constexpr Color blue{0.f, 0.f, 1.f, 1.f};
inline constexpr Color yellow{1.f, 1.f, 0.f, 1.f};
inline constexpr Color cyan{0.f, 1.f, 1.f, 1.f};
inline constexpr Color magenta{1.f, 0.f, 1.f, 1.f};
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1.f};
inline constexpr Color grey = gray;
}  // namespace Colors

// The same colour with another alpha.
inline constexpr Color WithAlpha(const Color& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

}  // namespace Platform::Math
