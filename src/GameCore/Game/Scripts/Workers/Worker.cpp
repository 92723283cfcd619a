/*
 * Brings a worker into the world and swaps the job it holds.
 */
#include "GameCore/Game/Scripts/Workers/Worker.h"

#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Workers/WorkerModel.h"

namespace GameCore::Game::Scripts::Workers {

void Worker::StartWork() {
    auto* w = CoreSdk::Core::Modules::Modules::Get<Containers::World>();
    if (!w) return;
    if (auto* m = movement.get()) m->speed().AddModifiers(w->workersContainer.speed);
    w->workersContainer.Add(*this);
}

void Worker::job(std::shared_ptr<WorkerModel> value) {
    // Order matters: the outgoing job moves to _lastJob before _job is overwritten. The job before
    // that one loses this worker's reference here, and passing null keeps the ended job for one
    // more change.
    _lastJob = std::move(_job);
    _job = std::move(value);
}

}  // namespace GameCore::Game::Scripts::Workers
