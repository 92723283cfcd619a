#include "CoreSdk/Core/Utilities/WorldButton.h"

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Utilities/WorldButtonsContainer.h"
#include "Platform/Input/Input.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/EventSystem.h"

namespace CoreSdk::Core::Utilities {

void WorldButtonsContainer::Add(WorldButton& button) {
    _buttons.emplace_back(&button);
}

void WorldButtonsContainer::Block(const Platform::Object& sender) {
    for (auto& b : _buttons) {
        if (WorldButton* button = b.get()) button->blocker.Add(sender);
    }
}

void WorldButtonsContainer::UnBlock(const Platform::Object& sender) {
    for (auto& b : _buttons) {
        if (WorldButton* button = b.get()) button->blocker.Remove(sender);
    }
}

void WorldButton::OnAwake() {
    if (auto* container = Modules::Get<WorldButtonsContainer>()) container->Add(*this);
}

void WorldButton::OnActivate() {
    if (!(_activateDelay > kMinActivateDelay)) return;
    interactable(false);
    // A call left from an earlier activation must not unlock the button before this delay ends.
    Platform::Tweening::Tweens::Kill(Platform::Tweening::TweenId(this));
    Platform::Tweening::Tweens::DelayedCall(_activateDelay,
                                            [self = Platform::Ref<WorldButton>(this)] {
                                                if (WorldButton* me = self.get()) me->interactable(true);
                                            })
        .SetId(Platform::Tweening::TweenId(this))
        .SetLink(sceneObject());
}

Platform::Camera* WorldButton::camera() {
    if (!_camera) _camera = Platform::Ref<Platform::Camera>(Platform::Camera::main());
    return _camera.get();
}

void WorldButton::Update() {
    if (!interactable() || blocker.isBlocked()) return;

    auto& eventSystem = Platform::EventSystem::current();
    glm::vec3 point;
    if (Platform::Input::touchCount() > 0) {
        const Platform::Touch touch = Platform::Input::GetTouch(0);
        if (touch.phase != Platform::TouchPhase::Ended) return;
        if (!eventSystem.RaycastAll(touch.position).empty()) return;
        point = glm::vec3(touch.position, 0.f);
    } else {
        if (!Platform::Input::GetMouseButtonDown(0)) return;
        point = Platform::Input::mousePosition();
    }

    Platform::Camera* cam = camera();
    if (!cam) return;
    const auto hit = Platform::Physics::Raycast(cam->ScreenPointToRay(glm::vec2(point)), kRayLength);
    if (!hit || hit->sceneObject() != &sceneObject()) return;
    if (eventSystem.IsPointerOverGameObject()) return;

    onClick.Dispatch();
    events.Invoke();
}

}  // namespace CoreSdk::Core::Utilities
