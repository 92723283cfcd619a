/*
 * Offers curved flights as a component whose settings are copied into each flight at the call to
 * Move, so later changes to them affect only new flights.
 */
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Fx/MoveTween.h"
#include "Platform/Core/Component.h"
#include "Platform/Math/AnimationCurve.h"

// Flies targets to destinations along its authored curves (see MoveTween).
class MoveFx : public Platform::Component {
    PLATFORM_OBJECT(MoveFx, Platform::Component)

    float _duration = 0.5f;
    // The curve defaults come from a fresh MoveTweenShape and follow any change there; the plain
    // numbers are written out again here.
    Platform::Math::AnimationCurve _slideCurve = MoveTweenShape{}.slideCurve;
    Platform::Math::AnimationCurve _yCurve = MoveTweenShape{}.yCurve;
    Platform::Math::AnimationCurve _yDecreaseCurve = MoveTweenShape{}.yDecreaseCurve;
    float _xOffset = 0.f;
    float _yOffset = 1.f;
    bool _rotate = false;

    MoveTween Move(Platform::Transform& target, Platform::Transform& destination,
                   const glm::vec3& offset = glm::vec3(0.f), bool parentOnEnd = false,
                   std::function<void()> onComplete = {}) const;
};
