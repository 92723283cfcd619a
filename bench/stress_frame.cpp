// A frame of the game with a crowd of active characters: the shipped first level, its data changed
// for the benchmark so that one wave of enemies (300, or the crowd size given) walks slowly down the lanes
// (they neither die nor reach the tower while the frames are measured), with the shop serving customers
// beside them. Each frame is timed on its own (mean, 99th percentile, maximum) and its heap allocations are
// counted. The variants switch subsystems off (flags added up) to tell where the time and the
// allocations that remain are spent:
//   off:0  nothing: the whole frame
//   off:1  the battle's controllers paused (the enemies' and allies' ticks)
//   off:2  the save writer held (its clock stopped: no file is written during the frames)
//   off:4  the shop switched off (customers, orders, producers, workers)
//   off:8  the enemies' objects switched off (their movement, health bars and parts)
// The second argument is the crowd's size (300 or 3000): the cost per character should not grow
// with it.
// Run it pinned to one core: `taskset -c 3 build-release/bench/bench_stress_frame`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "CoreSdk/Core/Scenes/SceneLoadManager.h"
#include "GameCore/Game/Loading/LevelLoader.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyController.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesController.h"
#include "Headless/HeadlessGame.h"
#include "Platform/Math/Random.h"
#include "Platform/Saves/SaveFiles.h"
#include "allocation_counter.h"
#include "frame_stats.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Headless::HeadlessGame;
using Platform::SceneObject;

constexpr int kMeasuredFrames = 2000;
constexpr int kWarmupFrames = 120;

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}
void WriteJson(const fs::path& path, const nlohmann::json& j) {
    std::ofstream(path) << j.dump(2);
}

// The shipped assets with the first level turned into the stress level.
void MakeStressAssets(const fs::path& to, int characters) {
    fs::copy(SHOPLANES_ASSETS_DIR, to, fs::copy_options::recursive);
    nlohmann::json level = ReadJson(to / "Levels/Level1.json");
    level["waves"] = nlohmann::json::array(
        {{{"unitsData", nlohmann::json::array({{{"character", "Grunt"}, {"amount", characters}}})}}});
    WriteJson(to / "Levels/Level1.json", level);

    nlohmann::json shop = ReadJson(to / "Shop/Level1.json");
    shop["combat"]["towerHealth"] = 1.0e6;
    nlohmann::json& waves = shop["waves"];
    waves["rowsRange"] = {1, 3};
    waves["inRowDelayRange"] = {0, 0};
    waves["newRowDelayRange"] = {0, 0};
    for (nlohmann::json& enemy : waves["enemies"]) {
        enemy["poolSize"] = std::min(characters, 1000);
        enemy["speed"] = 0.03;
        enemy["health"] = 1.0e6;
    }
    WriteJson(to / "Shop/Level1.json", shop);
}

SceneObject* Find(HeadlessGame& game, const std::string& name) {
    SceneObject* root = game.levelLoader() ? game.levelLoader()->currentLevelObject() : nullptr;
    if (!root) return nullptr;
    for (auto* t : root->GetComponentsInChildren<Platform::Transform>(true)) {
        if (t->sceneObject().name() == name) return &t->sceneObject();
    }
    return nullptr;
}

bool Idle(HeadlessGame& game) {
    const auto* loader = game.levelLoader();
    const auto* screen = CoreSdk::Core::Scenes::SceneLoadManager::instance();
    return loader && !loader->isLoadingLevel() && !loader->isPreparing() && screen && !screen->isLoading;
}

void BM_StressFrame(benchmark::State& state) {
    const int off = static_cast<int>(state.range(0));
    const int characters = static_cast<int>(state.range(1));
    bench_files::TempFolder assets("stress-assets");
    bench_files::TempFolder data("stress-data");
    MakeStressAssets(assets.path() / "assets", characters);
    Platform::Math::Random::InitState(20261227u);
    {
        Headless::HeadlessGameOptions options;
        options.dataFolder = data.path();
        options.assetsFolder = assets.path() / "assets";
        HeadlessGame game(options);
        game.Boot();
        auto& engine = game.engine();
        using Enemies = Game::Characters::Core::Enemies::EnemiesController;
        using Allies = Game::Characters::Core::Ally::AllyController;
        Enemies* enemies = nullptr;
        const bool spawned = engine.StepUntil(
            [&] {
                enemies = Idle(game) ? CoreSdk::Core::Modules::Get<Enemies>() : nullptr;
                return enemies && static_cast<int>(enemies->models().size()) >= characters;
            },
            60 * 60);
        if (!spawned) {
            state.SkipWithError("the stress wave did not spawn");
        } else {
            engine.StepFrames(kWarmupFrames);
            auto* allies = CoreSdk::Core::Modules::Get<Allies>();
            if (off & 1) {
                enemies->paused(true);
                if (allies) allies->paused(true);
            }
            const auto held = Platform::SaveFiles::Clock::now();
            if (off & 2) Platform::SaveFiles::clock([held] { return held; });
            if (off & 4) {
                if (SceneObject* shop = Find(game, "Shop")) shop->SetActive(false);
            }
            const double active = static_cast<double>(enemies->models().size());
            if (off & 8) {
                std::vector<Platform::Ref<SceneObject>> objects;  // switching off may leave the list
                for (const auto& model : enemies->models()) {
                    if (auto* character = model ? model->character() : nullptr)
                        objects.emplace_back(&character->sceneObject());
                }
                for (const auto& o : objects) {
                    if (o) o->SetActive(false);
                }
            }
            engine.StepFrames(2);
            bench_frames::MeasureFrames(state, [&] { engine.Step(); });
            Platform::SaveFiles::clock({});
            state.counters["enemies"] = active;
            state.counters["allies"] = allies ? static_cast<double>(allies->models().size()) : 0.;
        }
    }
    Marvek::Core::Saves::SavesStorage::ClearCash();
}
BENCHMARK(BM_StressFrame)
    ->ArgNames({"off", "crowd"})
    ->Args({0, 300})
    ->Args({1, 300})
    ->Args({2, 300})
    ->Args({4, 300})
    ->Args({8, 300})
    ->Args({15, 300})
    ->Args({0, 3000})
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
