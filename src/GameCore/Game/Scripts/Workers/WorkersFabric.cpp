/*
 * Spawns workers from a pool at randomly drawn spawn points. The pool must be initialised before
 * the first Add, which is why OnAwake does both in that order.
 */
#include "GameCore/Game/Scripts/Workers/WorkersFabric.h"

#include "CoreSdk/Core/Extentions/IEnumerableExtensions.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Workers {

void WorkersFabric::DeclareBinds(Platform::BindTable<WorkersFabric>& t) {
    t.Add(&WorkersFabric::world, "world");
}

void WorkersFabric::OnAwake() {
    _workerPool.InitializePool();
    Add(false);
}

void WorkersFabric::Add(bool /*init*/) {
    // _points holds what is left of the present round. With three spawn points the first three
    // calls use one entry each, and the fourth finds the list empty and refills it.
    if (_points.empty()) _points = _spawnPoints;
    // Without a spawn point there is nowhere to put a worker.
    if (_points.empty()) return;
    ++_workersCount;
    Platform::Ref<Platform::Transform> spawn =
        Marvek::Core::Extentions::IEnumerableExtensions::Random(_points);
    _points.erase(std::find(_points.begin(), _points.end(), spawn));
    Worker* worker = _workerPool.Get();
    if (!worker) return;
    if (Containers::World* w = world.get()) {
        if (auto* m = worker->movement.get()) m->speed().AddModifiers(w->workersContainer.speed);
    }
    if (Platform::Transform* at = spawn.get()) worker->transform().position(at->position());
    // Activated only once it stands at its spawn point, so it is not active at its former
    // position.
    worker->sceneObject().SetActive(true);
    worker->StartWork();
}

}  // namespace GameCore::Game::Scripts::Workers
