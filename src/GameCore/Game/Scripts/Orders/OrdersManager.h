#pragma once

#include <vector>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Orders/OrderModel.h"

namespace GameCore::Game::Scripts::Containers {
class World;
}
namespace GameCore::Game::Scripts::Workers {
class Worker;
}

namespace GameCore::Game::Scripts::Orders {

class OrderPoint;

// Gives every announced order to the nearest idle worker at once, unless a worker still holds
// the point's workers place (a point has one worker at a time); a worker that joins or finishes
// a job looks for a waiting order 0.25 s later, if it is still idle then.
class OrdersManager : public CoreSdk::Core::Api::CallbackMono,
                      public CoreSdk::Core::Api::IOnEnable,
                      public CoreSdk::Core::Api::IOnDisable,
                      public CoreSdk::Core::Api::IStart,
                      public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(OrdersManager, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable, CoreSdk::Core::Api::IStart,
                    CoreSdk::Core::Modules::ISceneModule)

    static constexpr float kRetryDelay = 0.25f;

    ~OrdersManager() override;

    static void DeclareBinds(Platform::BindTable<OrdersManager>& t);
    Platform::Ref<Containers::World> world;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

    void OnSetOrder(OrderPoint* point, OrderModelPtr order);
    void TryUseWorker(Workers::Worker* worker);
    void CompleteOrder(Workers::Worker& worker, OrderPoint& point);
    // Gives an added worker the first free point at once (no caller in the game).
    void OnWorkerAdd(Workers::Worker* worker);

private:
    OrderPoint* FirstWaitingPoint() const;

    std::vector<Platform::Ref<OrderPoint>> _subscribed;
};

}  // namespace GameCore::Game::Scripts::Orders
