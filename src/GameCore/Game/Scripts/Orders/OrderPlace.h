#pragma once

#include "GameCore/Game/Scripts/Interactions/ManualCompletePlace.h"

namespace GameCore::Game::Scripts::Orders {

class OrderPoint;

// Where a customer stands and waits until its order is full; the order point completes it.
class OrderPlace : public Interactions::ManualCompletePlace {
    PLATFORM_OBJECT(OrderPlace, Interactions::ManualCompletePlace)

    static void DeclareBinds(Platform::BindTable<OrderPlace>& t);
    // From the order point's group container.
    Platform::Ref<OrderPoint> orderPoint;
};

}  // namespace GameCore::Game::Scripts::Orders
