#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/IMoveEntity.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance {

// One walker taking part in avoidance: its cone, and what the last pass found ahead of it.
class AvoidModel : public Platform::Object {
    PLATFORM_OBJECT(AvoidModel, Platform::Object)

    AvoidModel(IMoveEntity& entityValue, float angleValue, float rangeValue)
        : entity(&entityValue), angle(angleValue), range(rangeValue) {}

    Platform::Ref<IMoveEntity> entity;
    // Half-width of the cone, in degrees.
    float angle = 0.f;
    float range = 0.f;
    // Squared distance to the nearest walker ahead, written by the pass while avoiding.
    float closestDistance = 0.f;
    bool isAvoiding = false;
    Marvek::Core::Signals::TheSignal<> onUpdate;

    void Update() { onUpdate.Dispatch(); }
};

}  // namespace CoreSdk::Idle::Scripts::Entities::Movement::Avoidance
