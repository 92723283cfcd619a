/*
 * Keeps one scale that kicks raise and every frame lowers. Punch and Update both go through the
 * scale setter, which clamps first, so the decay stops at 1 instead of running below it, then
 * writes the result to the targets.
 */
#include "CoreSdk/Core/Utilities/Pulser.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Engine.h"

namespace Marvek::Core::Utilities {

float Pulser::Clamp(float value) const {
    if (!(value >= 1.f)) return 1.f;  // NaN included: a scale must stay a number
    return std::min(value, _maxScale);
}

void Pulser::scale(float value) {
    _currentScale = Clamp(value);
    Apply(_currentScale);
}

void Pulser::Punch() {
    scale(_currentScale + _zoomDelta);
}

void Pulser::Update() {
    scale(_currentScale - _zoomOutSpeed * Platform::Time::deltaTime());
}

const std::vector<Platform::Ref<Platform::Transform>>& Pulser::transforms() {
    // Built at the first write only; later changes to _targets or _selfTarget have no effect on
    // the list.
    if (!_transformsBuilt) {
        _transformsBuilt = true;
        _transforms = _targets;
        if (_selfTarget) _transforms.emplace_back(&transform());
    }
    return _transforms;
}

void Pulser::Apply(float s) {
    glm::vec3 scale(s);
    if (_customAxis) {
        for (int i = 0; i < 3; ++i) {
            const float a = _scaleAxis[i];
            scale[i] = a > 0.f ? a * s : 1.f + a * s;
        }
    }
    for (const auto& target : transforms()) {
        if (Platform::Transform* t = target.get()) t->localScale(scale);
    }
}

}  // namespace Marvek::Core::Utilities
