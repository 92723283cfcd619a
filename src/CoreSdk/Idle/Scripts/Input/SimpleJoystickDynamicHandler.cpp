/*
 * Reads the joystick into a ground-plane vector, inverting before swapping the axes, and switches
 * the image's touch catching along with the handler's enabled state.
 */
#include "CoreSdk/Idle/Scripts/Input/SimpleJoystickDynamicHandler.h"

namespace Marvek::Idle {

glm::vec3 SimpleJoystickDynamicHandler::GetInput() {
    Platform::DynamicJoystick* joystick = _dynamicJoystick.get();
    // Zero counts as no input in the base Update, so a missing joystick ends a running move.
    if (!joystick) return glm::vec3(0.f);
    float h = joystick->Horizontal();
    float w = joystick->Vertical();
    if (_inverse) {
        h = -h;
        w = -w;
    }
    glm::vec3 v = _inverseAxis ? glm::vec3(w, 0.f, h) : glm::vec3(h, 0.f, w);
    const float length = glm::length(v);
    // A corner reading of (1, 0, 1) becomes about (0.71, 0, 0.71).
    if (length > 1.f) v = length > 1e-5f ? v / length : glm::vec3(0.f);
    return v;
}

void SimpleJoystickDynamicHandler::OnEnableHandle() {
    if (Platform::Image* image = _raycastTargetImage.get()) image->raycastTarget(true);
}

void SimpleJoystickDynamicHandler::OnDisableHandle() {
    if (Platform::Image* image = _raycastTargetImage.get()) image->raycastTarget(false);
}

}  // namespace Marvek::Idle
