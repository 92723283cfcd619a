#pragma once

#include "CoreSdk/Core/Utilities/Blocker.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/TypeInfo.h"

namespace Platform {
class Transform;
}

namespace CoreSdk::Idle::Scripts::Entities::Movement {

// What a mover needs to know about one move: the walking speed to ease toward, a turning speed
// the mover carries but does not use, and the arrival radius.
struct EntityMovementConfig {
    EntityMovementConfig() = default;
    EntityMovementConfig(float speedValue, float angularSpeedValue, float reachDistanceValue)
        : speed(speedValue), angularSpeed(angularSpeedValue), reachDistance(reachDistanceValue) {}

    float speed = 0.f;
    float angularSpeed = 0.f;
    float reachDistance = 0.f;
};

// Anything a mover can walk: its transform, a blocker that freezes it, its walking speed and the
// eased speed it keeps between moves.
struct IMoveEntity {
    PLATFORM_INTERFACE(IMoveEntity)
    virtual Platform::Transform* moveTarget() const = 0;
    virtual Marvek::Core::Utilities::Blocker& blocker() = 0;
    virtual ModifiedValue<float>& speed() = 0;
    virtual float actualSpeed() const = 0;
    virtual void actualSpeed(float value) = 0;
    // Read every frame of a move, so it must be cheap.
    virtual EntityMovementConfig movementConfig() const = 0;
    // Asks for the memory a move's next step reads of this entity (a hint: it may do nothing and
    // must change nothing). A mover calls it shortly before the step.
    virtual void PrefetchMove() const {}
};

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement
