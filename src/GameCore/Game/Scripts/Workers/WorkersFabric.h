#pragma once

#include <vector>

#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Pool/MonoPool.h"
#include "GameCore/Game/Scripts/Workers/Worker.h"
#include "Platform/Core/Transform.h"

namespace GameCore::Game::Scripts::Containers {
class World;
}

namespace GameCore::Game::Scripts::Workers {

// Spawns the workers: one at the level's start, more through the worker perk, each at a spawn
// point drawn from those not used yet in the present round.
class WorkersFabric : public CoreSdk::Core::Api::CallbackMono,
                      public CoreSdk::Core::Api::IAwake,
                      public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(WorkersFabric, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IAwake,
                    CoreSdk::Core::Modules::ISceneModule)

    // Configured.
    CoreSdk::Core::Pool::MonoPool<Worker> _workerPool;
    std::vector<Platform::Ref<Platform::Transform>> _spawnPoints;
    int _workersLimit = 1;

    static void DeclareBinds(Platform::BindTable<WorkersFabric>& t);
    Platform::Ref<Containers::World> world;

    int workersLimit() const { return _workersLimit; }
    int workersCount() const { return _workersCount; }

    void OnAwake() override;
    // One more worker (the flag is not read). Without spawn points nothing is spawned.
    void Add(bool init = false);
    Worker* Get() { return _workerPool.Get(); }
    void DebugAdd() { Add(false); }

private:
    std::vector<Platform::Ref<Platform::Transform>> _points;
    int _workersCount = 0;
};

}  // namespace GameCore::Game::Scripts::Workers
