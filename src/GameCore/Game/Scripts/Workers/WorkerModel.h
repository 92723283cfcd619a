#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "GameCore/Game/Scripts/Interactions/BaseInteractionPlace.h"
#include "GameCore/Game/Scripts/Interactions/Tasks/CharacterTaskSequence.h"
#include "GameCore/Game/Scripts/Orders/OrderModel.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/Object.h"

namespace GameCore::Game::Scripts::Containers {
class World;
}
namespace GameCore::Game::Scripts::Orders {
class OrderPoint;
}
namespace GameCore::Game::Scripts::Producers {
class WorkersProduceInteraction;
}

namespace GameCore::Game::Scripts::Workers {

class Worker;

// One job: fill the order the point held when the job began, piece by piece. Each trip walks to a
// free producer place of the item, waits out production, carries the piece to the point's workers
// place and hands it over. With no free place the job waits for a reservation change or a new
// place, listening only to the places it subscribed to, and only while it waits.
class WorkerModel : public Platform::Object {
    PLATFORM_OBJECT(WorkerModel, Platform::Object)

    // Marks the worker in work and reserves the point's workers place.
    WorkerModel(Worker& worker, Orders::OrderPoint& point, Containers::World* world);
    ~WorkerModel() override;

    Worker* worker() const { return _worker.get(); }
    Orders::OrderPoint* orderPoint() const { return _orderPoint.get(); }
    const Orders::OrderModelPtr& order() const { return _order; }
    bool waiting() const { return _waiting; }
    bool finished() const { return _finished; }

    // Fetches the first piece.
    void Start();

    Marvek::Core::Signals::TheSignal<> onComplete{Platform::CurrentBlocks()};

private:
    void Fetch();
    Producers::WorkersProduceInteraction* FindCandidate() const;
    void Wait();
    void StopWaiting();
    void OnReservedChange(bool reserved);
    void OnAddProducer(Producers::WorkersProduceInteraction* producer);
    void Trip(Producers::WorkersProduceInteraction& producer);
    void OnTripComplete();
    void Finish();

    Platform::Ref<Worker> _worker;
    Platform::Ref<Orders::OrderPoint> _orderPoint;
    Platform::Ref<Containers::World> _world;
    Orders::OrderModelPtr _order;
    std::vector<Platform::Ref<Interactions::BaseInteractionPlace>> _waitedPlaces;
    std::shared_ptr<Interactions::Tasks::CharacterTaskSequence> _trip;
    bool _waiting = false;
    bool _finished = false;
};

}  // namespace GameCore::Game::Scripts::Workers
