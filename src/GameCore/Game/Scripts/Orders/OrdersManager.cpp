/*
 * Matches waiting orders with idle workers from two sides. An announced order looks for the
 * nearest idle worker, while a worker that joins or finishes looks, after a short delay, for the
 * first waiting point. Both paths end in CompleteOrder, whose job frees the worker on completion
 * and starts the delayed search again. The worker's inWork flag and the reservation of the point's
 * workers place decide who is available.
 */
#include "GameCore/Game/Scripts/Orders/OrdersManager.h"

#include <limits>

#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Orders/OrderPoint.h"
#include "GameCore/Game/Scripts/Workers/Worker.h"
#include "GameCore/Game/Scripts/Workers/WorkerModel.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Orders {

namespace Tw = Platform::Tweening;
using Workers::Worker;
using Workers::WorkerModel;

void OrdersManager::DeclareBinds(Platform::BindTable<OrdersManager>& t) {
    t.Add(&OrdersManager::world, "world");
}

OrdersManager::~OrdersManager() {
    OnDeactivate();
    if (Containers::World* w = world.get()) w->workersContainer.onAdd.Off(this, &OrdersManager::TryUseWorker);
}

// Dropping the old subscriptions first means a repeated activation leaves one handler per point.
void OrdersManager::OnActivate() {
    OnDeactivate();
    Containers::World* w = world.get();
    if (!w) return;
    for (const auto& p : w->orderPlaces()) {
        if (OrderPoint* point = p.get()) {
            point->onSetOrder.On(this, &OrdersManager::OnSetOrder);
            _subscribed.emplace_back(point);
        }
    }
}

// Works from the remembered points instead of the world's list, so handlers come off exactly where
// they were put; points destroyed meanwhile resolve to null and are skipped.
void OrdersManager::OnDeactivate() {
    for (const auto& p : _subscribed) {
        if (OrderPoint* point = p.get()) point->onSetOrder.Off(this, &OrdersManager::OnSetOrder);
    }
    _subscribed.clear();
}

void OrdersManager::OnStart() {
    if (Containers::World* w = world.get()) w->workersContainer.onAdd.On(this, &OrdersManager::TryUseWorker);
}

void OrdersManager::OnSetOrder(OrderPoint* point, OrderModelPtr /*order*/) {
    Containers::World* w = world.get();
    if (!point || !w) return;
    // The worker of the last order may still hold the place in its hand-over pause: the order
    // then waits for that worker's retry, so that the point never has two workers.
    Interactions::BaseInteractionPlace* place = point->workersPlace();
    if (place && place->reserved()) return;
    const glm::vec3 target =
        point->orderPlace() ? point->orderPlace()->interactPoint().position() : point->transform().position();
    Worker* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    // Strictly nearer only: ties go to the worker registered first.
    for (const auto& wr : w->workers()) {
        Worker* worker = wr.get();
        if (!worker || worker->inWork) continue;
        const glm::vec3 d = worker->transform().position() - target;
        // Squared length is enough for comparing: an offset of (3, 0, 4) gives 25, which beats (6,
        // 0, 0) with 36, just as 5 beats 6.
        const float distance = glm::dot(d, d);
        if (distance < best) {
            best = distance;
            nearest = worker;
        }
    }
    if (nearest) CompleteOrder(*nearest, *point);
}

void OrdersManager::TryUseWorker(Worker* worker) {
    if (!worker || worker->inWork) return;
    Platform::Ref<OrdersManager> self(this);
    Platform::Ref<Worker> who(worker);
    Tw::Tweens::DelayedCall(kRetryDelay, [self, who] {
        OrdersManager* manager = self.get();
        Worker* w = who.get();
        // Checked again because OnSetOrder may have given this worker a job during the delay. When
        // no point waits, nothing is rescheduled and the worker stays idle until an order is
        // announced.
        if (!manager || !w || w->inWork) return;
        if (OrderPoint* point = manager->FirstWaitingPoint()) manager->CompleteOrder(*w, *point);
    }).SetLink(sceneObject());
}

OrderPoint* OrdersManager::FirstWaitingPoint() const {
    Containers::World* w = world.get();
    if (!w) return nullptr;
    for (const auto& p : w->orderPlaces()) {
        OrderPoint* point = p.get();
        // haveOrder stays true until the customer leaves, so a full order must be ruled out
        // separately.
        if (!point || !point->haveOrder() || point->completed()) continue;
        Interactions::BaseInteractionPlace* place = point->workersPlace();
        if (place && !place->reserved()) return point;
    }
    return nullptr;
}

void OrdersManager::CompleteOrder(Worker& worker, OrderPoint& point) {
    auto job = Platform::MakePooled<WorkerModel>(Platform::CurrentBlocks(), worker, point, world.get());
    Platform::Ref<OrdersManager> self(this);
    Platform::Ref<Worker> who(&worker);
    // Connected before Start, so even a job that completes at once is heard. inWork is cleared
    // before TryUseWorker, which ignores busy workers.
    job->onComplete.On([self, who] {
        Worker* w = who.get();
        if (!w) return;
        w->inWork = false;
        if (OrdersManager* manager = self.get()) manager->TryUseWorker(w);
    });
    worker.job(job);
    job->Start();
}

void OrdersManager::OnWorkerAdd(Worker* worker) {
    if (!worker || worker->inWork) return;
    if (OrderPoint* point = FirstWaitingPoint()) CompleteOrder(*worker, *point);
}

}  // namespace GameCore::Game::Scripts::Orders
