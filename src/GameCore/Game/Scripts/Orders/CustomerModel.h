#pragma once

#include <functional>
#include <memory>

#include "GameCore/Game/Scripts/Interactions/Tasks/CharacterTask.h"
#include "GameCore/Game/Scripts/Orders/Customer.h"
#include "GameCore/Game/Scripts/Orders/OrderPoint.h"
#include "Platform/Core/InlineFunction.h"
#include "Platform/Core/Object.h"

namespace GameCore::Game::Scripts::Orders {

// One customer's visit: it holds the point's order place from its creation, walks there, places
// the order on arrival and leaves (the action) once the order place lets it go.
class CustomerModel : public Platform::Object {
    PLATFORM_OBJECT(CustomerModel, Platform::Object)

    using OnComplete = Platform::InlineFunction<void(CustomerModel&)>;

    // Reserves the point's order place for the customer.
    CustomerModel(Customer& customer, OrderPoint& point, OnComplete onComplete);

    Customer* customer() const { return _customer.get(); }
    OrderPoint* orderPoint() const { return _orderPoint.get(); }

    void Execute();

private:
    void OnReach();
    void OnTaskComplete();

    Platform::Ref<Customer> _customer;
    Platform::Ref<OrderPoint> _orderPoint;
    OnComplete _onComplete;
    std::shared_ptr<Interactions::Tasks::InteractTask> _task;
};

}  // namespace GameCore::Game::Scripts::Orders
