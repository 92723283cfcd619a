#pragma once

#include "CoreSdk/Core/Fx/PuncherBase.h"

namespace Marvek::Core::Utilities {

// Kicks the local rotation: the punch vector as Euler degrees.
class RotatePuncher : public Fx::PuncherBase {
    PLATFORM_OBJECT(RotatePuncher, Fx::PuncherBase)

protected:
    Platform::Tweening::Tween ResetTween(Platform::Transform& target) override;
    void ApplyPunch(Platform::Transform& target, const glm::vec3& punch) override {
        target.localEulerAngles(punch);
    }
    // The scale as every puncher does, and the rotation this one kicks, so that a switch-off
    // mid-kick does not leave the target tilted.
    void ResetTarget(Platform::Transform& target) override;
};

}  // namespace Marvek::Core::Utilities
