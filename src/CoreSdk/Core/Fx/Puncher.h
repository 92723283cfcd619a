/*
 * Turns the punch vector from PuncherBase into an absolute local scale, so a zero punch means
 * scale 1 and nothing accumulates between steps.
 */
#pragma once

#include "CoreSdk/Core/Fx/PuncherBase.h"

namespace Marvek::Core::Fx {

// Kicks the scale: (1, 1, 1) + the punch vector.
class Puncher : public PuncherBase {
    PLATFORM_OBJECT(Puncher, PuncherBase)

protected:
    Platform::Tweening::Tween ResetTween(Platform::Transform& target) override;
    void ApplyPunch(Platform::Transform& target, const glm::vec3& punch) override {
        target.localScale(glm::vec3(1.f) + punch);
    }
};

}  // namespace Marvek::Core::Fx
