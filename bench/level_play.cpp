// The shipped first level played headless as the main command plays it (`HeadlessRun`, one level,
// the story written to a stream nobody reads), from a fresh data folder with a fixed seed, from the
// boot to the level's end: `speedup` is the game seconds simulated per wall-clock second. With
// player:1 the scripted player plays (follows the tutorial, picks perks, upgrades, takes the
// reward); with player:0 nobody touches the screen.
// Run it pinned to one core: `taskset -c 3 build/bench/bench_level_play`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ostream>
#include <streambuf>

#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "Headless/HeadlessGame.h"
#include "Headless/HeadlessRun.h"
#include "Platform/Math/Random.h"
#include "Platform/Saves/SaveFiles.h"
#include "temp_folder.h"

namespace {

using Headless::HeadlessGame;
using Headless::HeadlessRun;

constexpr std::uint32_t kSeed = 20261227u;
constexpr double kLimit = 15 * 60.0;  // game seconds

// Swallows the story.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void BM_LevelPlay(benchmark::State& state) {
    const bool player = state.range(0) != 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int victories = 0;
    int finished = 0;
    for (auto _ : state) {
        bench_files::TempFolder folder("level");
        Platform::Math::Random::InitState(kSeed);
        NullBuffer nothing;
        std::ostream story(&nothing);
        std::chrono::duration<double> wall{};
        {
            Headless::HeadlessGameOptions options;
            options.dataFolder = folder.path();
            HeadlessGame game(options);
            Headless::HeadlessRunOptions run;
            run.levels = 1;
            run.seconds = kLimit;
            run.player = player;
            HeadlessRun headless(game, story, run);
            const auto start = std::chrono::steady_clock::now();
            const auto result = headless.Play();
            wall = std::chrono::steady_clock::now() - start;
            gameSeconds += game.engine().time().time;
            victories += result.victories;
            finished += result.levelsFinished;
            game.Quit();
        }
        Marvek::Core::Saves::SavesStorage::ClearCash();
        state.SetIterationTime(wall.count());
        wallSeconds += wall.count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / n;
    state.counters["speedup"] = gameSeconds / wallSeconds;
    state.counters["finished"] = finished / n;
    state.counters["victory"] = victories / n;
}
BENCHMARK(BM_LevelPlay)
    ->ArgName("player")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
