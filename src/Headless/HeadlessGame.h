#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"

namespace Platform {
class DataFolderLock;
class SaveSession;
}  // namespace Platform
namespace CoreSdk::Core::Currencies {
class SoftCurrencyModel;
}
namespace GameCore::Game::Scripts::Level {
class GameLevel;
}
namespace GameCore::Game::Loading {
class LevelLoader;
}

// The game as the command runs it, headless: the boot, a run of levels with a scripted player and
// its story. Used by the executable, its tests and the benchmarks only.
namespace Headless {

using GameCore::Game::Loading::LevelLoader;

struct HeadlessGameOptions {
    // The persistent data folder (created when missing, then resolved by the system: links and
    // ".." followed); empty: the user's data directory.
    std::filesystem::path dataFolder;
    // The data-assets folder; empty: the one in use (the build's assets folder by default).
    std::filesystem::path assetsFolder;
    // A boot that has not finished after this many frames is an error.
    int maxBootFrames = 60 * 60;
};

// One loading-screen step as it was shown.
struct LoadingStep {
    std::string caption;
    float progress = 0.f;
    long frame = 0;
};

// The game without a window: an engine with the game's scenes and templates, booted from the
// loading scene and stepped at the engine's fixed frame time.
class HeadlessGame {
public:
    // Throws std::runtime_error or Platform::AssetError when the level configs cannot be read, and
    // Platform::DataFolderInUse when another running game holds the data folder.
    explicit HeadlessGame(HeadlessGameOptions options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Platform::Engine& engine() { return *_engine; }

    // Opens the loading scene and runs frames until the boot has finished; `onStep` hears of
    // every loading-screen step as it is shown (also those of later level changes). Throws
    // std::runtime_error when the boot fails or does not finish in time.
    void Boot(std::function<void(const LoadingStep&)> onStep = {});
    // Runs `seconds` of game time.
    void Run(double seconds);
    // The application-quit notification: the save manager flushes every save property.
    void Quit();
    // Save files whose latest write failed (full paths): their changes did not reach the disk.
    std::vector<std::string> lostSaves() const;

    // The steps shown so far, oldest first: the latest kKeptSteps to kKeptSteps * 2 of them, so
    // that a long run of level changes does not grow the history without end.
    static constexpr std::size_t kKeptSteps = 256;
    const std::vector<LoadingStep>& steps() const { return _steps; }
    // The running level's pieces, or null.
    GameCore::Game::Scripts::Level::GameLevel* level() const;
    LevelLoader* levelLoader() const;
    CoreSdk::Core::Currencies::SoftCurrencyModel* softCurrency() const;

private:
    HeadlessGameOptions _options;
    std::unique_ptr<Platform::DataFolderLock> _lock;  // held for the game's whole life
    std::unique_ptr<Platform::SaveSession> _session;  // outlives the engine, whose writer flushes into it
    std::unique_ptr<Platform::Engine> _engine;
    std::vector<LoadingStep> _steps;
    std::function<void(const LoadingStep&)> _onStep;
};

}  // namespace Headless
