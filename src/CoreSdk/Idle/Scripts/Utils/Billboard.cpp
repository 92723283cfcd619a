/*
 * Orients an object by the camera's rotation alone, not its position, so objects across the screen
 * stay parallel to each other.
 */
#include "CoreSdk/Idle/Scripts/Utils/Billboard.h"

#include "Platform/Core/Transform.h"
#include "Platform/Math/Rotation.h"

namespace Marvek::Idle::Scripts::Utils {

void Billboard::Actualize() {
    if (!_cam) _cam = Platform::Camera::main();
    if (Platform::Camera* cam = _cam.get()) TurnTo(*cam);
}

void Billboard::EditorActualize() {
    if (Platform::Camera* cam = Platform::Camera::main()) TurnTo(*cam);
}

void Billboard::TurnTo(const Platform::Camera& camera) {
    Platform::Transform& t = transform();
    const glm::quat view = camera.transform().rotation();
    // Passing the camera's own up makes the object roll along with the camera.
    t.LookAt(t.position() + view * _direction, view * Platform::Math::Up);
}

}  // namespace Marvek::Idle::Scripts::Utils
