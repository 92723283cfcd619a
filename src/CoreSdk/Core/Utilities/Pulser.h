#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Animations/AnimationModule.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"

namespace Marvek::Core::Utilities {

// A scale kick on demand that decays back to 1 frame by frame (scaled time). The scale is
// written to every target each frame, also at rest, so it wins over other scale tweens on them.
class Pulser : public Animations::AnimationModule {
    PLATFORM_OBJECT(Pulser, Animations::AnimationModule)

    Pulser() { frameCalls(Platform::FrameCalls::Update); }

    bool _selfTarget = false;
    std::vector<Platform::Ref<Platform::Transform>> _targets;
    float _zoomDelta = 0.f;
    float _zoomOutSpeed = 0.f;  // scale units per second
    float _maxScale = 1.f;
    // Per axis a: a × s when a > 0, else 1 + a × s; (1, 1, 0) gives (s, s, 1).
    bool _customAxis = false;
    glm::vec3 _scaleAxis{1.f, 1.f, 1.f};

    float scale() const { return _currentScale; }
    // Clamped as by Clamp, then applied.
    void scale(float value);

    // One kick: the scale grows by _zoomDelta, up to _maxScale.
    void Punch();
    void Animate() override { Punch(); }

    // 1 for a value below 1 (or not a number), else the smaller of the value and _maxScale.
    float Clamp(float value) const;

protected:
    void Update() override;

private:
    void Apply(float s);
    const std::vector<Platform::Ref<Platform::Transform>>& transforms();

    std::vector<Platform::Ref<Platform::Transform>> _transforms;
    bool _transformsBuilt = false;
    float _currentScale = 1.f;
};

}  // namespace Marvek::Core::Utilities
