/*
 * Runs the boot as one coroutine, from the asset service to a started level, with progress
 * reported on the way. Start only launches it and keeps the task in _boot, which the header's
 * accessors read.
 */
#include "GameCore/Game/Loading/LoadingScene.h"

#include <stdexcept>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Scenes/SceneLoadManager.h"
#include "GameCore/Game/Loading/LevelLoader.h"
#include "Platform/Assets/AssetService.h"
#include "Platform/Core/Engine.h"

namespace GameCore::Game::Loading {

using CoreSdk::Core::Scenes::SceneLoadManager;

CoreSdk::Core::Analytics::IAnalytics* LoadingScene::analytics() const {
    return CoreSdk::Core::Modules::Get<CoreSdk::Core::Analytics::IAnalytics>();
}

void LoadingScene::Start() {
    _boot = Boot();
}

Platform::Task<void> LoadingScene::Boot() {
    Platform::Engine& engine = Platform::Engine::Current();
    co_await engine.System<Platform::AssetService>().Initialize();
    SceneLoadManager::ApplyProgress("Loading Environment", 0.1f);
    // Additive mode leaves the scene that holds this component, and so _boot, in place while the
    // boot goes on.
    auto load = engine.scenes().LoadSceneAsync(kStaticScene, Platform::LoadSceneMode::Additive);
    while (!load->isDone()) co_await Platform::Yield();
    co_await LevelLoader::PrepareAsync(0.f);
    SceneLoadManager::ApplyProgress("Loading SDK", 0.6f);
    // Without an analytics service there is nothing to wait for.
    for (;;) {
        auto* service = CoreSdk::Core::Modules::Get<CoreSdk::Core::Analytics::IAnalytics>();
        if (!service || service->isLoaded()) break;
        co_await Platform::Yield();
    }
    co_await LevelLoader::NextLevel();
    // A normal return from NextLevel does not prove that a level runs, so the loader's state is
    // read before the loading is declared complete.
    const LevelLoader* loader = LevelLoader::instance();
    if (!loader || loader->lastChangeFailed() || !loader->currentLevelObject()) {
        throw std::runtime_error("the boot could not start a level (see the errors above)");
    }
    // Reached only with a level object in place; the throw above skips it.
    if (SceneLoadManager* manager = SceneLoadManager::instance()) manager->CompleteExternal();
}

}  // namespace GameCore::Game::Loading
