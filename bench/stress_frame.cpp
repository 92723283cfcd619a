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
// with it. BM_StressFrameReplayed plays the whole frame's variant several times over to tell the
// frames' own cost from the machine's noise.
// Run it pinned to one core: `taskset -c 3 build-release/bench/bench_stress_frame`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
constexpr int kReplays = 7;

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

// One play of the stress level: a fresh data folder and game, booted, the crowd spawned and warmed
// up, then the subsystems of `off` switched off. Every play starts from the same seed, so frame k
// of one play does the work of frame k of any other.
class StressPlay {
public:
    StressPlay(const fs::path& assets, int off, int characters) {
        Platform::Math::Random::InitState(20261227u);
        Headless::HeadlessGameOptions options;
        options.dataFolder = _data.path();
        options.assetsFolder = assets;
        _game = std::make_unique<HeadlessGame>(options);
        _game->Boot();
        auto& engine = _game->engine();
        using Enemies = Game::Characters::Core::Enemies::EnemiesController;
        using Allies = Game::Characters::Core::Ally::AllyController;
        Enemies* enemies = nullptr;
        const bool spawned = engine.StepUntil(
            [&] {
                enemies = Idle(*_game) ? CoreSdk::Core::Modules::Get<Enemies>() : nullptr;
                return enemies && static_cast<int>(enemies->models().size()) >= characters;
            },
            60 * 60);
        if (!spawned) return;
        engine.StepFrames(kWarmupFrames);
        auto* allies = CoreSdk::Core::Modules::Get<Allies>();
        if (off & 1) {
            enemies->paused(true);
            if (allies) allies->paused(true);
        }
        const auto held = Platform::SaveFiles::Clock::now();
        if (off & 2) Platform::SaveFiles::clock([held] { return held; });
        if (off & 4) {
            if (SceneObject* shop = Find(*_game, "Shop")) shop->SetActive(false);
        }
        _enemies = static_cast<double>(enemies->models().size());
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
        _ready = true;
    }
    ~StressPlay() {
        Platform::SaveFiles::clock({});
        _game.reset();
        Marvek::Core::Saves::SavesStorage::ClearCash();
    }
    StressPlay(const StressPlay&) = delete;
    StressPlay& operator=(const StressPlay&) = delete;

    bool ready() const { return _ready; }
    Platform::Engine& engine() { return _game->engine(); }
    double enemies() const { return _enemies; }
    double allies() {
        auto* allies = CoreSdk::Core::Modules::Get<Game::Characters::Core::Ally::AllyController>();
        return allies ? static_cast<double>(allies->models().size()) : 0.;
    }

private:
    bench_files::TempFolder _data{"stress-data"};
    std::unique_ptr<HeadlessGame> _game;
    double _enemies = 0.;
    bool _ready = false;
};

void BM_StressFrame(benchmark::State& state) {
    const int off = static_cast<int>(state.range(0));
    const int characters = static_cast<int>(state.range(1));
    bench_files::TempFolder assets("stress-assets");
    MakeStressAssets(assets.path() / "assets", characters);
    StressPlay play(assets.path() / "assets", off, characters);
    if (!play.ready()) {
        state.SkipWithError("the stress wave did not spawn");
        return;
    }
    Platform::Engine& engine = play.engine();
    bench_frames::MeasureFrames(state, [&] { engine.Step(); });
    state.counters["enemies"] = play.enemies();
    state.counters["allies"] = play.allies();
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

// The same frames played kReplays times, each play a fresh game from the same seed, to tell the
// frames' own cost from the machine's: the time of frame k in a play is its own work plus whatever
// the machine did meanwhile (an interrupt, another process on the core, the processor's caches
// taken), which differs from play to play. Beside the mean and 99th percentile of all frames it
// reports those of each frame's fastest play (`fastest_*`) and of its median play (`median_*`).
void BM_StressFrameReplayed(benchmark::State& state) {
    const int characters = static_cast<int>(state.range(0));
    bench_files::TempFolder assets("stress-assets");
    MakeStressAssets(assets.path() / "assets", characters);
    std::vector<std::vector<double>> micros(kMeasuredFrames);
    for (auto& frame : micros) frame.reserve(kReplays);
    std::unique_ptr<StressPlay> play;
    int frame = kMeasuredFrames;
    for (auto _ : state) {
        if (frame == kMeasuredFrames) {
            play.reset();  // the previous play's game goes before the next one boots
            play = std::make_unique<StressPlay>(assets.path() / "assets", 0, characters);
            if (!play->ready()) {
                state.SkipWithError("the stress wave did not spawn");
                return;
            }
            frame = 0;
        }
        Platform::Engine& engine = play->engine();
        const auto begin = std::chrono::steady_clock::now();
        engine.Step();
        const auto end = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(s);
        micros[static_cast<std::size_t>(frame++)].push_back(s * 1e6);
    }
    play.reset();
    std::vector<double> all, fastest, median;
    for (auto& f : micros) {
        if (f.empty()) continue;
        all.insert(all.end(), f.begin(), f.end());
        std::sort(f.begin(), f.end());
        fastest.push_back(f.front());
        median.push_back(f[f.size() / 2]);
    }
    auto report = [&state](const char* name, std::vector<double>& v) {
        if (v.empty()) return;
        double sum = 0.;
        for (double x : v) sum += x;
        std::sort(v.begin(), v.end());
        state.counters[std::string(name) + "mean_us"] = sum / static_cast<double>(v.size());
        state.counters[std::string(name) + "p99_us"] = v[std::min(v.size() - 1, v.size() * 99 / 100)];
    };
    report("", all);
    report("fastest_", fastest);
    report("median_", median);
}
BENCHMARK(BM_StressFrameReplayed)
    ->ArgName("crowd")
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(kMeasuredFrames* kReplays)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A frame of fixed arithmetic of about the 300-character frame's length, on data that stays in the
// core's caches: whatever its 99th percentile adds to its mean is the machine's, not the game's.
void BM_FixedWork(benchmark::State& state) {
    std::vector<float> values(14000, 1.f);
    float sink = 0.f;
    bench_frames::MeasureFrames(state, [&] {
        float sum = 0.f;
        for (int round = 0; round < 3; ++round) {
            for (std::size_t i = 0; i < values.size(); i += 4) {
                sum += std::sin(values[i] + static_cast<float>(round));
                values[i] = values[i] * 0.999f + 0.001f;
            }
        }
        sink += sum;
        benchmark::DoNotOptimize(sink);
    });
}
BENCHMARK(BM_FixedWork)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
