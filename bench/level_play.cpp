// The shipped first level played headless from a fresh data folder with a fixed seed, from the
// end of the boot to the level-end popup: `speedup` is the game seconds simulated per wall-clock
// second. With player:1 a simple tapper buys the cheapest producer upgrade it can afford once per
// game second (the level is won); with player:0 nobody touches the screen (the level is lost).
// Run it pinned to one core: `taskset -c 3 build-release/bench/bench_level_play`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "CoreSdk/Core/Scenes/SceneLoadManager.h"
#include "GameCore/Game/Loading/HeadlessGame.h"
#include "GameCore/Game/Loading/LevelLoader.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Math/Random.h"
#include "Platform/Saves/SaveFiles.h"
#include "temp_folder.h"

namespace {

using GameCore::Game::Loading::HeadlessGame;
using GameCore::Game::Scripts::Producers::ProducersUpgradePoint;
using Platform::SceneObject;

constexpr std::uint32_t kSeed = 20261227u;
constexpr double kLimit = 15 * 60.0;  // game seconds

SceneObject* Child(SceneObject& parent, const std::string& name) {
    for (auto* t : parent.GetComponentsInChildren<Platform::Transform>(true)) {
        if (t->sceneObject().name() == name) return &t->sceneObject();
    }
    return nullptr;
}

// Taps the cheapest affordable producer, its popup's upgrade button, and the producer again to
// close the popup. Answers whether a level was bought.
bool UpgradeCheapest(HeadlessGame& game) {
    auto* wallet = game.softCurrency();
    auto* root = game.levelLoader() ? game.levelLoader()->currentLevelObject() : nullptr;
    if (!wallet || !root) return false;
    ProducersUpgradePoint* cheapest = nullptr;
    for (auto* p : root->GetComponentsInChildren<ProducersUpgradePoint>(false)) {
        if (p->IsFullUpgraded() || p->GetPrice() > wallet->amount()) continue;
        if (!cheapest || p->GetPrice() < cheapest->GetPrice()) cheapest = p;
    }
    if (!cheapest) return false;
    SceneObject* button = Child(cheapest->sceneObject(), "ProducerButton");
    if (!button) return false;
    auto& input = Platform::ScriptedInput::current();
    auto& engine = game.engine();
    if (!input.TapWorldObject(*button) || !input.RunUntilIdle(engine)) return false;
    auto* popup = cheapest->popup.get();
    if (!popup || popup->isHidden()) return false;
    engine.StepSeconds(0.5);
    const int level = cheapest->upgradeLevel();
    if (!input.TapUi(popup->upgradeButton()->sceneObject()) || !input.RunUntilIdle(engine)) return false;
    if (!popup->isHidden()) {
        input.TapWorldObject(*button);
        input.RunUntilIdle(engine);
    }
    return cheapest->upgradeLevel() > level;
}

bool Idle(HeadlessGame& game) {
    const auto* loader = game.levelLoader();
    const auto* screen = CoreSdk::Core::Scenes::SceneLoadManager::instance();
    return loader && !loader->isLoadingLevel() && !loader->isPreparing() && screen && !screen->isLoading;
}

void BM_LevelPlay(benchmark::State& state) {
    const bool player = state.range(0) != 0;
    Platform::Assets::root(SHOPLANES_ASSETS_DIR);
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    bool victory = false;
    for (auto _ : state) {
        bench_files::TempFolder folder("level");
        Platform::Math::Random::InitState(kSeed);
        double played = 0.0;
        std::chrono::duration<double> wall{};
        {
            GameCore::Game::Loading::HeadlessGameOptions options;
            options.dataFolder = folder.path();
            HeadlessGame game(options);
            game.Boot();
            if (!game.engine().StepUntil([&game] { return Idle(game); }, 600)) {
                state.SkipWithError("the level did not start");
                return;
            }
            auto* popup = CoreSdk::Core::Modules::Get<Game::Level::LevelCompletePopup>();
            if (!popup) {
                state.SkipWithError("the level has no end popup");
                return;
            }
            auto& engine = game.engine();
            const double begin = engine.time().time;
            const auto start = std::chrono::steady_clock::now();
            while (popup->isHidden() && engine.time().time - begin < kLimit) {
                if (player) {
                    while (UpgradeCheapest(game)) {
                    }
                }
                engine.StepSeconds(1.0);
            }
            wall = std::chrono::steady_clock::now() - start;
            played = engine.time().time - begin;
            victory = popup->_victoryVariant && popup->_victoryVariant->activeSelf();
            game.Quit();
        }
        Marvek::Core::Saves::SavesStorage::ClearCash();
        Platform::SaveFiles::DropAll();
        state.SetIterationTime(wall.count());
        gameSeconds += played;
        wallSeconds += wall.count();
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["speedup"] = gameSeconds / wallSeconds;
    state.counters["victory"] = victory ? 1. : 0.;
}
BENCHMARK(BM_LevelPlay)
    ->ArgName("player")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
