/*
 * Supplies the way back to rest for the scale and rotation punchers: eased over 0.35 s after a
 * stop, immediate on a switch-off.
 */
#include "CoreSdk/Core/Fx/Puncher.h"
#include "CoreSdk/Core/Utilities/RotatePuncher.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Fx {

Platform::Tweening::Tween Puncher::ResetTween(Platform::Transform& target) {
    return Platform::Tweening::Tweens::Scale(target, 1.f, 0.35f);
}

}  // namespace Marvek::Core::Fx

namespace Marvek::Core::Utilities {

Platform::Tweening::Tween RotatePuncher::ResetTween(Platform::Transform& target) {
    return Platform::Tweening::Tweens::LocalRotate(target, glm::vec3(0.f), 0.35f);
}

void RotatePuncher::ResetTarget(Platform::Transform& target) {
    target.localScale(glm::vec3(1.f));
    // The quaternion takes w first, so this is no rotation, the same pose that ResetTween eases
    // to.
    target.localRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace Marvek::Core::Utilities
