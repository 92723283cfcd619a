#pragma once

#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"

namespace Marvek::Core::Fx {

// The kick of a Bouncer as a plain object for code that drives it itself. Its own maximum is
// never set, so the first update drops the stored kick to 0.
class BounceData {
public:
    Platform::Ref<Platform::Transform> Target;
    float _additionalScale = 0.f;
    float _maxScale = 0.f;
    bool Enabled = true;

    // Adds `iterationScale` to the kick (within [0, maxScale]) and sets the scale at once.
    void Bounce(float iterationScale, float maxScale);
    // While a kick is stored: eases the scale toward 1 and lowers the kick (game time).
    void OnUpdate(float iterationScale, float decreaseSpeed);
};

}  // namespace Marvek::Core::Fx
