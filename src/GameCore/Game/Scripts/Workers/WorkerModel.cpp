/*
 * Drives one worker's job as a loop: look for a free producer place that makes the order's item,
 * walk there, then carry the piece to the order point, and start again until the order is
 * complete. Start enters the loop through Fetch, which goes on to Trip or, with no free place, to
 * Wait; the signal handlers lead from waiting back to Trip. OnTripComplete closes the loop or ends
 * it in Finish. The _waiting and _finished flags keep late signals from starting a second trip or
 * a second ending.
 */
#include "GameCore/Game/Scripts/Workers/WorkerModel.h"

#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Interactions/Tasks/CharacterCallback.h"
#include "GameCore/Game/Scripts/Interactions/Tasks/CharacterTask.h"
#include "GameCore/Game/Scripts/Interactions/TimeInteractionPlace.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Orders/OrderPoint.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"
#include "GameCore/Game/Scripts/Workers/Worker.h"
#include "Platform/Core/BlockPool.h"

namespace GameCore::Game::Scripts::Workers {

using Interactions::BaseInteractionPlace;
using Producers::WorkersProduceInteraction;
namespace Tasks = Interactions::Tasks;

// Keeps the order itself beside the point, since the point may take a new order while this job
// still runs.
WorkerModel::WorkerModel(Worker& worker, Orders::OrderPoint& point, Containers::World* world)
    : Platform::Object(Platform::CurrentBlocks()),
      _worker(&worker),
      _orderPoint(&point),
      _world(world),
      _order(point.orderModel()) {
    // Nothing in this class sets the flag back; Finish lets go of the place only.
    worker.inWork = true;
    if (BaseInteractionPlace* place = point.workersPlace()) place->Reserve(&worker);
}

// The place and world signals hold a bare this, so the subscriptions must go before the object
// does.
WorkerModel::~WorkerModel() {
    StopWaiting();
}

void WorkerModel::Start() {
    Fetch();
}

// Takes the first match in the world's order, not the nearest. It reserves nothing, so the caller
// must go straight on to Trip before others can take the place.
WorkersProduceInteraction* WorkerModel::FindCandidate() const {
    Containers::World* world = _world.get();
    if (!world || !_order || !_order->config()) return nullptr;
    for (const auto& p : world->producers()) {
        WorkersProduceInteraction* producer = p.get();
        if (!producer || !producer->produceConfig() || producer->produceConfig()->id != _order->config()->id)
            continue;
        BaseInteractionPlace* place = producer->place();
        if (place && !place->reserved()) return producer;
    }
    return nullptr;
}

void WorkerModel::Fetch() {
    if (_finished) return;
    if (WorkersProduceInteraction* producer = FindCandidate()) {
        Trip(*producer);
    } else {
        Wait();
    }
}

void WorkerModel::Wait() {
    Containers::World* world = _world.get();
    if (!world) return;
    // Drops older subscriptions first, so no place is listened to twice. It also clears _waiting,
    // which is why the flag is set after it.
    StopWaiting();
    _waiting = true;
    for (const auto& p : world->producers()) {
        WorkersProduceInteraction* producer = p.get();
        BaseInteractionPlace* place = producer ? producer->place() : nullptr;
        if (!place) continue;
        // Places of every item are listened to; the match with the order is made when the signal
        // arrives.
        place->onReserveChanged.On(this, &WorkerModel::OnReservedChange);
        _waitedPlaces.emplace_back(place);
    }
    world->producersContainer.onAdd.On(this, &WorkerModel::OnAddProducer);
}

void WorkerModel::StopWaiting() {
    _waiting = false;
    for (const auto& p : _waitedPlaces) {
        if (BaseInteractionPlace* place = p.get())
            place->onReserveChanged.Off(this, &WorkerModel::OnReservedChange);
    }
    _waitedPlaces.clear();
    if (Containers::World* world = _world.get())
        world->producersContainer.onAdd.Off(this, &WorkerModel::OnAddProducer);
}

// The flag and the signalling place are not relied on: another waiting job may have taken that
// place earlier in the same dispatch, so the search runs afresh.
void WorkerModel::OnReservedChange(bool /*reserved*/) {
    if (!_waiting) return;
    if (WorkersProduceInteraction* producer = FindCandidate()) Trip(*producer);
}

void WorkerModel::OnAddProducer(WorkersProduceInteraction* producer) {
    if (!_waiting || !producer || !_order || !_order->config()) return;
    if (!producer->produceConfig() || producer->produceConfig()->id != _order->config()->id) return;
    BaseInteractionPlace* place = producer->place();
    if (place && !place->reserved()) Trip(*producer);
}

void WorkerModel::Trip(WorkersProduceInteraction& producer) {
    // Comes before Reserve, so that a reservation signal from this very place finds _waiting false
    // and cannot begin another trip.
    StopWaiting();
    Worker* worker = _worker.get();
    Orders::OrderPoint* point = _orderPoint.get();
    Interactions::TimeInteractionPlace* place = producer.place();
    if (!worker || !point || !place) return;
    place->Reserve(worker);
    Platform::Ref<Interactions::TimeInteractionPlace> producerPlace(place);
    Platform::Ref<Worker> who(worker);
    _trip = Platform::MakePooled<Tasks::CharacterTaskSequence>(Platform::CurrentBlocks(), worker);
    _trip->Append(Platform::MakePooled<Tasks::InteractTask>(Platform::CurrentBlocks(), worker, place))
        .Append(Platform::MakePooled<Tasks::CharacterCallback>(Platform::CurrentBlocks(), worker,
                                                               [producerPlace, who] {
                                                                   // Runs between the two interactions: the producer
                                                                   // place is let go as soon as the piece is made, so
                                                                   // another worker can use it during the carrying.
                                                                   if (auto* p = producerPlace.get())
                                                                       p->UnReserve(who.get());
                                                               }))
        .Append(Platform::MakePooled<Tasks::InteractTask>(Platform::CurrentBlocks(), worker,
                                                          point->workersPlace()));
    _trip->onComplete.Once(this, &WorkerModel::OnTripComplete);
    // Held for the call: the trip may end the job (and drop it) before Execute returns.
    std::shared_ptr<Tasks::CharacterTaskSequence> trip = _trip;
    trip->Execute();
}

void WorkerModel::OnTripComplete() {
    // The order this job was made for, not whatever the point holds by now.
    if (!_order || _order->completed()) {
        Finish();
    } else {
        Fetch();
    }
}

void WorkerModel::Finish() {
    if (_finished) return;
    // Set before the dispatch, so a listener that leads back here returns at once.
    _finished = true;
    StopWaiting();
    Orders::OrderPoint* point = _orderPoint.get();
    BaseInteractionPlace* place = point ? point->workersPlace() : nullptr;
    // UnReserve frees the place whoever holds it: only the job's own hold is let go.
    Worker* worker = _worker.get();
    if (place && worker && place->reserved() && place->character() == worker) place->UnReserve(worker);
    // Stays last: a listener may drop this job, so no member is touched afterwards.
    onComplete.Dispatch();
}

}  // namespace GameCore::Game::Scripts::Workers
