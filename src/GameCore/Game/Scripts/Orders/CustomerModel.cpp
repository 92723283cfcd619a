/*
 * Runs one customer's visit as an interact task at the point's order place, turning the task's
 * arrival into a placed order and its completion into the owner's callback.
 */
#include "GameCore/Game/Scripts/Orders/CustomerModel.h"
#include "Platform/Core/BlockPool.h"

namespace GameCore::Game::Scripts::Orders {

CustomerModel::CustomerModel(Customer& customer, OrderPoint& point, OnComplete onComplete)
    : Platform::Object(Platform::CurrentBlocks()),
      _customer(&customer),
      _orderPoint(&point),
      _onComplete(std::move(onComplete)) {
    point.Reserve(&customer);
}

void CustomerModel::Execute() {
    Customer* customer = _customer.get();
    OrderPoint* point = _orderPoint.get();
    if (!customer || !point) return;
    _task = Platform::MakePooled<Interactions::Tasks::InteractTask>(Platform::CurrentBlocks(), customer,
                                                                    point->orderPlace());
    // Both handlers are attached before the task runs, so even an immediate arrival or completion
    // is heard.
    _task->onReachDestination.Once(this, &CustomerModel::OnReach);
    _task->onComplete.On(this, &CustomerModel::OnTaskComplete);
    _task->Execute();
}

void CustomerModel::OnReach() {
    if (OrderPoint* point = _orderPoint.get()) point->SetOrder();
}

void CustomerModel::OnTaskComplete() {
    // The owner may let go of this model during the call, so nothing of it is used afterwards.
    if (_onComplete) _onComplete(*this);
}

}  // namespace GameCore::Game::Scripts::Orders
