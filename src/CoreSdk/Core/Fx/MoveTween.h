#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Tweening/Tween.h"

// The shape of a curved flight: every curve is read at the flight's time fraction (0 to 1).
struct MoveTweenShape {
    float duration = 0.5f;
    // Fraction of the way covered across the ground (x and z).
    Platform::Math::AnimationCurve slideCurve = Platform::Math::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    // The arc: a factor of the height and side offsets, 0 at both ends.
    Platform::Math::AnimationCurve yCurve{
        {{0.f, 0.f, 4.f, 4.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, -4.f, -4.f}}};
    // Fraction of the height difference covered.
    Platform::Math::AnimationCurve yDecreaseCurve =
        Platform::Math::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    float xOffset = 0.f;  // sideways, to the right of the flight
    float yOffset = 1.f;  // upwards
    bool rotate = false;  // turn towards the destination's rotation on the way
};

// One flight of a target to a destination transform (plus an offset) that follows the
// destination while it moves. At the end the target lands exactly on the end point, is
// optionally re-parented to the destination and the completion runs. The flight stops when the
// target is destroyed; a destination destroyed on the way leaves the end where it was last seen.
class MoveTween {
public:
    MoveTween() = default;
    MoveTween(Platform::Transform& target, Platform::Transform& destination, const glm::vec3& offset,
              MoveTweenShape shape, bool parentOnEnd = false, std::function<void()> onComplete = {});

    // Stops the flight where it is; the completion does not run.
    void Kill() const { _tween.Kill(); }
    bool active() const { return _tween.active(); }
    const Platform::Tweening::Tween& tween() const { return _tween; }

private:
    struct Flight {
        Platform::Ref<Platform::Transform> target;
        Platform::Ref<Platform::Transform> destination;
        glm::vec3 offset{0.f};
        MoveTweenShape shape;
        glm::vec3 start{0.f};
        glm::quat startRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 end{0.f};
        glm::quat endRotation{1.f, 0.f, 0.f, 0.f};

        void Place(float t);
        void Land(bool parentOnEnd);
    };

    Platform::Tweening::Tween _tween;
};
