#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/Camera.h"

namespace Marvek::Idle::Scripts::Utils {

// Pins a screen element over a point or an object of the world by setting both of its anchors
// to that point's viewport position after every frame. Switching the component off unpins it
// and puts the anchors it had before back.
class CanvasWorldPositionLinker : public Platform::Component {
    PLATFORM_OBJECT(CanvasWorldPositionLinker, Platform::Component)

    CanvasWorldPositionLinker() { frameCalls(Platform::FrameCalls::Late); }

    float _actualizeSpeed = 50.f;  // kept for authored data; nothing reads it

    const glm::vec3& worldPosition() const { return _worldPosition; }
    void worldPosition(const glm::vec3& value) { _worldPosition = value; }

    // Pins the element at a world point. The anchors found now become the ones restored on
    // unpinning, also when the element is already pinned. An earlier target is forgotten.
    void Magnet(const glm::vec3& targetWorldPosition);
    // Pins the element over `magnetTarget` + `delta`, following the target as it moves. A target
    // that is destroyed is let go as by DisableMagnetTarget, at its last known position.
    void Magnet(Platform::Transform& magnetTarget, const glm::vec3& delta);
    // Stops following the target; the element stays pinned where the target is now (the offset
    // is not kept).
    void DisableMagnetTarget();
    // Unpins the element and puts the start anchors back.
    void DisableMagnet();

    bool magnet() const { return _magnet; }
    bool haveTarget() const { return _haveTarget; }
    const glm::vec3& delta() const { return _delta; }

protected:
    void LateUpdate() override;
    void OnDisable() override { DisableMagnet(); }

private:
    Platform::RectTransform* rectTransform();
    // The target's position, refreshed while it lives.
    glm::vec3 TargetPosition();

    Platform::Ref<Platform::Camera> _cam;
    Platform::Ref<Platform::RectTransform> _rectTransformCashed;
    bool _magnet = false;
    glm::vec3 _worldPosition{0.f};
    glm::vec2 _startAnchorMin{0.f};
    glm::vec2 _startAnchorMax{0.f};
    bool _haveTarget = false;
    Platform::Ref<Platform::Transform> _target;
    glm::vec3 _targetLastPosition{0.f};
    glm::vec3 _delta{0.f};
};

}  // namespace Marvek::Idle::Scripts::Utils
