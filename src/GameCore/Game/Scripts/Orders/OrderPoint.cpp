/*
 * Carries one customer's visit through a counter. SetOrder starts following the prepared order and
 * announces it, each piece handed over is passed to the customer and counted on the order, and the
 * order's completion ends the customer's wait at the place. PrepareOrder has to come before
 * SetOrder, which works on the stored model.
 */
#include "GameCore/Game/Scripts/Orders/OrderPoint.h"

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterContainer.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Items/ItemView.h"
#include "GameCore/Game/Scripts/Orders/WorkersTakeInteraction.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Orders {

void OrderPlace::DeclareBinds(Platform::BindTable<OrderPlace>& t) {
    t.Add(&OrderPlace::orderPoint, "orderPoint");
}

void OrderPoint::DeclareBinds(Platform::BindTable<OrderPoint>& t) {
    t.Add(&OrderPoint::world, "world");
}

bool OrderPoint::active() const {
    if (!sceneObject().activeInHierarchy()) return false;
    OrderPlace* place = _orderPlace.get();
    Interactions::BaseInteractionPlace* workers = _workersPlace.get();
    // A place whose container never ran has no model: nobody could stand there.
    return place && workers && place->interactionModel && workers->interactionModel;
}

void OrderPoint::Initialize() {
    if (Containers::World* w = world.get()) w->orderPoints.Add(*this);
}

void OrderPoint::OnEnable() {
    onSwitchOn.Dispatch(this);
}

void OrderPoint::Reserve(Character* character) {
    if (OrderPlace* place = _orderPlace.get()) place->Reserve(character);
}

void OrderPoint::UnReserve(Character* character) {
    if (OrderPlace* place = _orderPlace.get()) place->UnReserve(character);
}

void OrderPoint::SetOrder() {
    _completed = false;
    _haveOrder = true;
    // Dropping the earlier subscriptions first keeps a repeated call from counting one piece
    // twice.
    Unsubscribe();
    if (_orderModel) {
        // PrepareOrder can replace _orderModel at any time, so the followed order is kept
        // separately to remove the handler from the right one.
        _followed = _orderModel;
        _followed->onComplete.On(this, &OrderPoint::OnOrderModelComplete);
    }
    if (WorkersTakeInteraction* take = _takeInteraction.get())
        take->onGetOut.On(this, &OrderPoint::OnWorkerComplete);
    onSetOrder.Dispatch(this, _orderModel);
}

void OrderPoint::OnWorkerComplete(ItemView* item) {
    if (!item) return;
    OrderPlace* place = _orderPlace.get();
    Character* customer = place ? place->character() : nullptr;
    if (customer) {
        if (auto* container = customer->container.get()) container->AddAnimated(*item);
    }
    // The piece is stacked first because counting the last one completes the visit inside this
    // call. The local copy keeps the order alive while its handlers run.
    if (OrderModelPtr order = _orderModel) order->Add();
}

void OrderPoint::OnOrderModelComplete() {
    // From here on further pieces are neither stacked nor counted for this order.
    Unsubscribe();
    _completed = true;
    // Completing the place runs other code that may destroy this point, hence the check before
    // going on.
    Platform::Ref<OrderPoint> self(this);
    OrderPlace* place = _orderPlace.get();
    if (!place) return;
    place->Complete();
    if (!self) return;
    if (auto* model = place->interactionModel.get()) model->Complete();
}

void OrderPoint::Unsubscribe() {
    if (_followed) _followed->onComplete.Off(this, &OrderPoint::OnOrderModelComplete);
    _followed.reset();
    if (WorkersTakeInteraction* take = _takeInteraction.get())
        take->onGetOut.Off(this, &OrderPoint::OnWorkerComplete);
}

}  // namespace GameCore::Game::Scripts::Orders
