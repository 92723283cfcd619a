/*
 * Projects a world point through a camera in each late update and writes the result to both
 * anchors of a screen element. The Magnet overloads save the current anchors and choose the
 * source, a fixed point or a live target with an offset; DisableMagnet writes the saved anchors
 * back. The camera and the rect transform are looked up when first needed and then kept.
 */
#include "CoreSdk/Idle/Scripts/Utils/CanvasWorldPositionLinker.h"

#include "Platform/Core/SceneObject.h"

namespace Marvek::Idle::Scripts::Utils {

Platform::RectTransform* CanvasWorldPositionLinker::rectTransform() {
    if (!_rectTransformCashed) _rectTransformCashed = sceneObject().rectTransform();
    return _rectTransformCashed.get();
}

glm::vec3 CanvasWorldPositionLinker::TargetPosition() {
    // Each read refreshes the stored position, so a destroyed target still yields the place where
    // it was last seen.
    if (Platform::Transform* t = _target.get()) _targetLastPosition = t->position();
    return _targetLastPosition;
}

void CanvasWorldPositionLinker::Magnet(const glm::vec3& targetWorldPosition) {
    if (Platform::RectTransform* rect = rectTransform()) {
        _startAnchorMin = rect->anchorMin();
        _startAnchorMax = rect->anchorMax();
    }
    // A pooled element pinned to a point must not keep following the target of an earlier use.
    _haveTarget = false;
    _target.Reset();
    _delta = glm::vec3(0.f);
    _worldPosition = targetWorldPosition;
    _magnet = true;
}

void CanvasWorldPositionLinker::Magnet(Platform::Transform& magnetTarget, const glm::vec3& delta) {
    // This call clears the target, offset and flag, so it has to come before they are set below.
    Magnet(magnetTarget.position());
    _target = magnetTarget;
    _targetLastPosition = magnetTarget.position();
    _delta = delta;
    _haveTarget = true;
}

void CanvasWorldPositionLinker::DisableMagnetTarget() {
    // Read before the reset, so that a live target gives its present position and not the one from
    // an earlier read.
    if (_haveTarget) _worldPosition = TargetPosition();
    _haveTarget = false;
    _target.Reset();
    _delta = glm::vec3(0.f);
}

void CanvasWorldPositionLinker::DisableMagnet() {
    // Without this check, disabling an element that was never pinned would overwrite its anchors
    // with the zero defaults.
    if (!_magnet) return;
    _magnet = false;
    if (Platform::RectTransform* rect = rectTransform()) {
        rect->anchorMin(_startAnchorMin);
        rect->anchorMax(_startAnchorMax);
    }
}

void CanvasWorldPositionLinker::LateUpdate() {
    if (!_magnet) return;
    // The flag set with an empty reference means the target was destroyed; the element then stays
    // at its last position, without the offset.
    if (_haveTarget && !_target) DisableMagnetTarget();
    if (!_cam) _cam = Platform::Camera::main();
    Platform::Camera* cam = _cam.get();
    Platform::RectTransform* rect = rectTransform();
    if (!cam || !rect) return;
    const glm::vec3 point = _haveTarget ? TargetPosition() + _delta : _worldPosition;
    const glm::vec3 viewport = cam->WorldToViewportPoint(point);
    // Viewport x and y serve directly as anchor fractions: (0.5, 0.5) puts both anchors at the
    // parent's centre.
    const glm::vec2 anchor(viewport.x, viewport.y);
    rect->anchorMin(anchor);
    rect->anchorMax(anchor);
}

}  // namespace Marvek::Idle::Scripts::Utils
