/*
 * Kicks a transform's scale up on demand and eases it back over the following frames. Bounce
 * raises the stored kick, writes the scale and then calls the linked bouncers; Update lowers both
 * scale and kick while the scale is above 1. BounceData does similar work for callers that pass
 * the limits and speeds and call OnUpdate themselves.
 */
#include "CoreSdk/Core/Fx/Bouncer.h"

#include "CoreSdk/Core/Fx/BounceData.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Math/Math.h"

namespace Marvek::Core::Fx {

using Platform::Math::Clamp;

Platform::Transform* Bouncer::target() const {
    if (_rect) return _rectTransform.get();
    return _targetTransform.get();
}

void Bouncer::Bounce() {
    // The flag is set while this bouncer is still on the call stack, so a chain from A to B and
    // back to A stops there instead of recursing forever.
    if (_bouncing) {
        if (!_cycleReported) {
            _cycleReported = true;
            Platform::Log::Error("Bouncer '" + sceneObject().name() +
                                 "': its linked bouncers lead back to it; the link back is ignored.");
        }
        return;
    }
    _bouncing = true;
    // With an iteration scale of 0.2 and a maximum of 0.5, the third quick kick stops at 0.5, a
    // scale of 1.5.
    _additionalScale = Clamp(_additionalScale + _iterationScale, 0.f, _maxScale);
    if (Platform::Transform* t = target()) t->localScale(_startScale + glm::vec3(_additionalScale));
    // A snapshot: a linked bouncer may change the list meanwhile.
    const std::vector<Platform::Ref<Bouncer>> linked = _linkedBouncer;
    for (const auto& other : linked) {
        if (Bouncer* b = other.get()) b->Bounce();
    }
    _bouncing = false;
}

void Bouncer::Update() {
    Platform::Transform* t = target();
    if (!t) return;
    const glm::vec3 scale = t->localScale();
    // Something else set it below 1: not ours to touch.
    if (scale.x <= 1.f || scale.y <= 1.f) return;
    const float dt = Platform::Time::deltaTime();
    // Capped at 1 so that a long frame lands on the start scale instead of overshooting it.
    const float step = Clamp(dt * _zoomOutSpeed, 0.f, 1.f);
    t->localScale(Platform::Math::Lerp(scale, _startScale, step));
    // One kick's worth drains in 1 / _zoomOutSpeed seconds, a quarter of a second at speed 4.
    _additionalScale = Clamp(_additionalScale - dt * _zoomOutSpeed * _iterationScale, 0.f, _maxScale);
}

void BounceData::Bounce(float iterationScale, float maxScale) {
    // Blocks new kicks only; OnUpdate does not read the flag, so a stored kick still runs out.
    if (!Enabled) return;
    _additionalScale = Clamp(_additionalScale + iterationScale, 0.f, maxScale);
    if (Platform::Transform* t = Target.get()) t->localScale(glm::vec3(1.f) * (1.f + _additionalScale));
}

void BounceData::OnUpdate(float iterationScale, float decreaseSpeed) {
    if (!(_additionalScale > 0.f)) return;
    const float dt = Platform::Time::deltaTime();
    if (Platform::Transform* t = Target.get()) {
        t->localScale(
            Platform::Math::Lerp(t->localScale(), glm::vec3(1.f), Clamp(dt * decreaseSpeed, 0.f, 1.f)));
    }
    _additionalScale = Clamp(_additionalScale - dt * decreaseSpeed * iterationScale, 0.f, _maxScale);
}

}  // namespace Marvek::Core::Fx
