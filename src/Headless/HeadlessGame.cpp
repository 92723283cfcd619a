#include "Headless/HeadlessGame.h"

#include <stdexcept>

#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Scenes/SceneLoadManager.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/LevelLoader.h"
#include "GameCore/Game/Loading/LoadingScene.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Saves/DataFolderLock.h"
#include "Platform/Saves/SaveFileDisk.h"
#include "Platform/Saves/SaveFiles.h"
#include "Platform/Saves/SaveSession.h"

namespace Headless {

using GameCore::Game::Loading::GameContent;
using GameCore::Game::Loading::LevelLoader;
using GameCore::Game::Loading::LoadingScene;

namespace {
Platform::EngineSettings SettingsFor(const HeadlessGameOptions& options) {
    Platform::EngineSettings settings;
    settings.persistentDataPath = options.dataFolder;
    return settings;
}
}  // namespace

HeadlessGame::HeadlessGame(HeadlessGameOptions options) : _options(std::move(options)) {
    auto engine = std::make_unique<Platform::Engine>(SettingsFor(_options));
    std::filesystem::create_directories(engine->persistentDataPath());
    // Resolved by the system (links and ".." followed, as a shell's cd does), so that every
    // spelling of one folder names the same files and takes the same lock.
    engine->persistentDataPath(std::filesystem::canonical(engine->persistentDataPath()));
    // One running game per data folder: a second one stops here, before it reads, writes or
    // forgets anything of the first one's saves.
    _lock = std::make_unique<Platform::DataFolderLock>(engine->persistentDataPath());
    Platform::SaveFileDisk::RemoveStaleTemporaries(engine->persistentDataPath());
    // The save library follows this engine's data folder, read afresh from disk; nothing of an
    // earlier game is lost.
    _session = std::make_unique<Platform::SaveSession>();
    Platform::SaveFiles::dataFolderOwned(true);  // the lock above keeps other games out
    if (!_options.assetsFolder.empty()) Platform::Assets::root(_options.assetsFolder);
    _engine = std::move(engine);
    GameContent::Register(*_engine);
}

HeadlessGame::~HeadlessGame() {
    _engine.reset();  // writes what is still pending
    _session.reset();
    _lock.reset();
}

void HeadlessGame::Boot(std::function<void(const LoadingStep&)> onStep) {
    _onStep = std::move(onStep);
    GameContent::OpenLoadingScene(*_engine);
    if (auto* screen = CoreSdk::Core::Scenes::SceneLoadManager::loadingScreen()) {
        screen->progressShown.On([this](const std::string& caption, const float& progress) {
            if (_steps.size() >= kKeptSteps * 2)
                _steps.erase(_steps.begin(), _steps.begin() + static_cast<std::ptrdiff_t>(kKeptSteps));
            _steps.push_back(LoadingStep{caption, progress, _engine->time().frameCount});
            if (_onStep) _onStep(_steps.back());
        });
    }
    LoadingScene* boot = nullptr;
    for (Platform::Scene* scene : _engine->scenes().loadedScenes()) {
        for (const auto& root : scene->roots()) {
            if (root && !boot) boot = root->GetComponentInChildren<LoadingScene>(true);
        }
    }
    if (!boot) throw std::runtime_error("the loading scene has no boot");
    Platform::Ref<LoadingScene> bootRef(boot);
    const bool finished = _engine->StepUntil(
        [&bootRef] { return !bootRef || (bootRef->bootStarted() && bootRef->bootFinished()); },
        _options.maxBootFrames);
    if (!bootRef) throw std::runtime_error("the boot was destroyed before it finished");
    if (!finished) {
        throw std::runtime_error("the boot did not finish within " + std::to_string(_options.maxBootFrames) +
                                 " frames");
    }
    bootRef->CheckBoot();
}

void HeadlessGame::Run(double seconds) {
    _engine->StepSeconds(seconds);
}

void HeadlessGame::Quit() {
    _engine->SendApplicationQuit();
}

std::vector<std::string> HeadlessGame::lostSaves() const {
    return Platform::SaveFiles::failedFiles();
}

GameCore::Game::Scripts::Level::GameLevel* HeadlessGame::level() const {
    return CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Level::GameLevel>();
}

LevelLoader* HeadlessGame::levelLoader() const {
    return LevelLoader::instance();
}

CoreSdk::Core::Currencies::SoftCurrencyModel* HeadlessGame::softCurrency() const {
    return CoreSdk::Core::Modules::Get<CoreSdk::Core::Currencies::SoftCurrencyModel>();
}

}  // namespace Headless
