#pragma once

#include <memory>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "GameCore/Game/Scripts/Interactions/BaseInteractionPlace.h"
#include "GameCore/Game/Scripts/Orders/OrderModel.h"
#include "GameCore/Game/Scripts/Orders/OrderPlace.h"
#include "Platform/Core/Component.h"

namespace GameCore::Game::Scripts::Containers {
class World;
}
namespace GameCore::Game::Scripts::Items {
class ItemView;
}

namespace GameCore::Game::Scripts::Orders {

class WorkersTakeInteraction;

// A counter of the shop: a customer stands at its order place, a worker hands the pieces over
// at its workers place. It registers with the world at initialization, switched on or not;
// only a point whose object is active in the level takes customers (`active`).
class OrderPoint : public Platform::Component,
                   public CoreSdk::Core::Modules::IGroupModule,
                   public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(OrderPoint, Platform::Component, CoreSdk::Core::Modules::IGroupModule,
                    CoreSdk::Core::Modules::ISceneInitializer)

    using Character = ::Game::Characters::Core::Character;
    using ItemView = Items::ItemView;

    OrderPoint() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    Platform::Ref<OrderPlace> _orderPlace;
    Platform::Ref<Interactions::BaseInteractionPlace> _workersPlace;
    Platform::Ref<WorkersTakeInteraction> _takeInteraction;

    static void DeclareBinds(Platform::BindTable<OrderPoint>& t);
    Platform::Ref<Containers::World> world;

    OrderPlace* orderPlace() const { return _orderPlace.get(); }
    Interactions::BaseInteractionPlace* workersPlace() const { return _workersPlace.get(); }
    bool reserved() const { return _orderPlace && _orderPlace->reserved(); }
    // Switched on in the level, with both places present.
    bool active() const;

    // The current order is full.
    bool completed() const { return _completed; }
    // A customer has arrived and placed the current order, until it leaves.
    bool haveOrder() const { return _haveOrder; }
    // The current (or last) order; null before the first.
    const OrderModelPtr& orderModel() const { return _orderModel; }

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    void Initialize() override;

    // Keeps the order for the customer on its way; shows nothing yet.
    void PrepareOrder(OrderModelPtr model) { _orderModel = std::move(model); }
    void Reserve(Character* character);
    void UnReserve(Character* character);
    // The customer arrived: announces its order.
    void SetOrder();
    // A delivered piece: stacked on the customer at the order place and counted.
    void OnWorkerComplete(ItemView* item);
    void OnOrderModelComplete();
    // The customer left.
    void Complete() { _haveOrder = false; }

    Marvek::Core::Signals::TheSignal<OrderPoint*, OrderModelPtr> onSetOrder;
    // The point came on in the level (so it can take customers from now on).
    Marvek::Core::Signals::TheSignal<OrderPoint*> onSwitchOn;

protected:
    void OnEnable() override;

private:
    void Unsubscribe();

    OrderModelPtr _orderModel;
    // The order whose signals this point follows.
    OrderModelPtr _followed;
    bool _completed = false;
    bool _haveOrder = false;
};

}  // namespace GameCore::Game::Scripts::Orders
