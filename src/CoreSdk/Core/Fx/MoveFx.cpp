/*
 * Flies one transform to another along curves, driven by a linear tween from 0 to 1. The
 * constructor puts what the flight needs into a shared Flight record that the tween's callbacks
 * keep alive, so the MoveTween handle may be copied or dropped on the way. Place sets the pose on
 * each update, and Land sets the final one before the caller's callback runs. MoveFx::Move packs
 * its settings into a shape and starts such a flight.
 */
#include "CoreSdk/Core/Fx/MoveFx.h"

#include <utility>

#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Math.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Tweening/Tweens.h"

MoveTween::MoveTween(Platform::Transform& target, Platform::Transform& destination, const glm::vec3& offset,
                     MoveTweenShape shape, bool parentOnEnd, std::function<void()> onComplete) {
    auto flight = std::make_shared<Flight>();
    flight->target = target;
    flight->destination = destination;
    flight->offset = offset;
    flight->shape = std::move(shape);
    flight->start = target.position();
    flight->startRotation = target.rotation();
    flight->end = destination.position() + offset;
    flight->endRotation = destination.rotation();

    using Platform::Tweening::Tweens;
    auto tween = Tweens::Virtual<float>(0.f, 1.f, flight->shape.duration,
                                        [flight](const float& t) { flight->Place(t); });
    // Linear, so that the curves alone set the pace; another ease would bend t before they read
    // it.
    tween.SetEase(Platform::Tweening::Ease::Linear)
        .SetTarget(target)
        .SetLink(target.sceneObject())
        .OnComplete([flight, parentOnEnd, cb = std::move(onComplete)] {
            flight->Land(parentOnEnd);
            if (cb) cb();
        });
    _tween = tween;
}

void MoveTween::Flight::Place(float t) {
    Platform::Transform* tr = target.get();
    if (!tr) return;
    if (const Platform::Transform* d = destination.get()) {
        end = d->position() + offset;
        endRotation = d->rotation();
    }
    const float slide = shape.slideCurve.Evaluate(t);
    const float arc = shape.yCurve.Evaluate(t);
    // Unclamped, so a slide curve that rises above 1 carries the target past the end and back.
    glm::vec3 p = Platform::Math::LerpUnclamped(start, end, slide);
    // Replaces the height from the slide. With the default shape, start.y 0 and end.y 2, t = 0.5
    // gives 1 from the lerp plus 1 from the arc, so 2.
    p.y =
        Platform::Math::LerpUnclamped(start.y, end.y, shape.yDecreaseCurve.Evaluate(t)) + shape.yOffset * arc;
    const glm::vec3 ground(end.x - start.x, 0.f, end.z - start.z);
    // A straight vertical flight has no sideways direction, and normalising a zero vector would
    // give NaN. The limit is on the squared length, so it means 1e-6 units.
    if (shape.xOffset != 0.f && glm::dot(ground, ground) > 1e-12f) {
        // Right of the flight in the left-handed, y-up convention.
        const glm::vec3 right = glm::normalize(glm::cross(Platform::Math::Up, ground));
        p += right * (shape.xOffset * arc);
    }
    tr->position(p);
    if (shape.rotate) tr->rotation(Platform::Math::Slerp(startRotation, endRotation, slide));
}

void MoveTween::Flight::Land(bool parentOnEnd) {
    Platform::Transform* tr = target.get();
    if (!tr) return;
    if (const Platform::Transform* d = destination.get()) {
        end = d->position() + offset;
        endRotation = d->rotation();
    }
    // Set outright, because an authored curve need not end at exactly 1, nor the arc at 0.
    tr->position(end);
    if (shape.rotate) tr->rotation(endRotation);
    if (parentOnEnd) {
        if (Platform::Transform* d = destination.get()) tr->SetParent(d, true);
    }
}

MoveTween MoveFx::Move(Platform::Transform& target, Platform::Transform& destination, const glm::vec3& offset,
                       bool parentOnEnd, std::function<void()> onComplete) const {
    MoveTweenShape shape;
    shape.duration = _duration;
    shape.slideCurve = _slideCurve;
    shape.yCurve = _yCurve;
    shape.yDecreaseCurve = _yDecreaseCurve;
    shape.xOffset = _xOffset;
    shape.yOffset = _yOffset;
    shape.rotate = _rotate;
    return MoveTween(target, destination, offset, std::move(shape), parentOnEnd, std::move(onComplete));
}
