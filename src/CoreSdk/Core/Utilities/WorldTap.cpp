/*
 * Turns a frame's touch or mouse press into at most one scene object, testing input, then UI, then
 * physics, so a ray is cast only in frames with a tap.
 */
#include "CoreSdk/Core/Utilities/WorldTap.h"

#include "Platform/Input/Input.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/UI/EventSystem.h"

namespace CoreSdk::Core::Utilities {

void WorldTap::Refresh(long frame) {
    // Stored even when Find answers null, so a frame without a tap is not searched again.
    _frame = frame;
    _target.Reset(Find());
}

Platform::Camera* WorldTap::camera() {
    // While the held camera lives, a change of main camera goes unnoticed.
    if (!_camera) _camera = Platform::Ref<Platform::Camera>(Platform::Camera::main());
    return _camera.get();
}

Platform::SceneObject* WorldTap::Find() {
    glm::vec2 point;
    if (Platform::Input::touchCount() > 0) {
        const Platform::Touch touch = Platform::Input::GetTouch(0);
        // Only touch 0 counts: a second finger lifted while the first stays down gives no tap.
        if (touch.phase != Platform::TouchPhase::Ended) return nullptr;
        point = touch.position;
    } else {
        if (!Platform::Input::GetMouseButtonDown(0)) return nullptr;
        point = glm::vec2(Platform::Input::mousePosition());
    }
    // Any pointer of this frame over UI (on a touch screen the finger is the pointer).
    if (Platform::EventSystem::current().IsPointerOverGameObject()) return nullptr;
    Platform::Camera* cam = camera();
    if (!cam) return nullptr;
    const auto hit = Platform::Physics::Raycast(cam->ScreenPointToRay(point), kRayLength);
    return hit ? hit->sceneObject() : nullptr;
}

}  // namespace CoreSdk::Core::Utilities
