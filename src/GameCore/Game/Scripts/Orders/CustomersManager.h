#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "GameCore/Game/Scripts/Orders/CustomerModel.h"
#include "GameCore/Game/Scripts/Orders/OrderModel.h"
#include "Platform/Core/Transform.h"

namespace CoreSdk::Core::Pool {
class SceneFabrics;
}
namespace GameCore::Game::Scripts::Containers {
class World;
}
namespace GameCore::Game::Scripts::Producers {
class WorkersProduceInteraction;
class ProducersUpgradePoint;
}  // namespace GameCore::Game::Scripts::Producers

namespace GameCore::Game::Scripts::Orders {

// Keeps the level's customers up to `maxCustomers`: every request schedules one customer per
// missing place, `_newCustomerDelay` apart, each sent to the first free active order point with
// an order for the next item of the producers' cycle.
//
// The loop never stalls: when nothing is scheduled and a customer is missing, it asks again as
// soon as an order point comes on or a producer place registers.
class CustomersManager : public CoreSdk::Core::Api::CallbackMono,
                         public CoreSdk::Core::Api::IStart,
                         public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(CustomersManager, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IStart,
                    CoreSdk::Core::Modules::ISceneModule)

    CustomersManager();
    ~CustomersManager() override;

    // Configured.
    std::vector<Platform::Ref<Platform::Transform>> _spawnPoints;
    ModifiedValue<int> _maxCustomers{1};
    float _newCustomerDelay = 1.f;
    int _customersLimit = 4;

    static void DeclareBinds(Platform::BindTable<CustomersManager>& t);
    Platform::Ref<Containers::World> world;
    Platform::Ref<CoreSdk::Core::Pool::SceneFabrics> fabrics;

    ModifiedValue<int>& maxCustomers() { return _maxCustomers; }
    int customersLimit() const { return _customersLimit; }
    // The largest order size (renovation adds to it).
    ModifiedValue<int>& maxOrdersAmount() { return _maxOrdersAmount; }
    // Requested and not yet gone (walking ones included).
    const std::vector<Platform::Ref<Customer>>& customers() const { return _customers; }

    void OnStart() override;
    bool TryRequestCustomer();
    bool CanMakeRequest() const;
    void RequestCustomers();
    // The next order of the cycle over the producer places; null when no place is registered.
    OrderModelPtr GenerateOrder();
    // Sends a customer for the point's prepared order; answers whether one went.
    bool MakeRequest(OrderPoint& point);
    void OnComplete(CustomerModel& model);
    // Shrinks every customer away and switches it off (no caller in the game).
    void HideAllCustomers();

private:
    void OnRequestStep();
    void OnMaxCustomersChange();
    void OnFirstProducerPoint(Producers::ProducersUpgradePoint* point);
    void OnProducerAdded(Producers::WorkersProduceInteraction* place);
    void OnPointSwitchOn(OrderPoint* point);
    // Asks again only when nothing is scheduled, so that these events cannot pile up bursts.
    void AskAgain();
    OrderPoint* FreePoint() const;
    Platform::Transform* NearestSpawnPoint(const glm::vec3& to) const;

    ModifiedValue<int> _maxOrdersAmount{1};
    std::vector<Platform::Ref<Customer>> _customers;
    std::vector<std::shared_ptr<const Items::ItemConfig>> _configs;
    std::vector<std::shared_ptr<CustomerModel>> _models;
    // Visits that ended, kept until the next one ends (they may still be on the call stack).
    std::vector<std::shared_ptr<CustomerModel>> _finished;
    std::vector<Platform::Ref<OrderPoint>> _watchedPoints;
    int _scheduled = 0;
    bool _started = false;
};

}  // namespace GameCore::Game::Scripts::Orders
