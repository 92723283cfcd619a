// Saves: a whole file stored atomically (temporary file, flush to the device, rename), and a save
// property's set, which changes the file's copy and leaves the file to the end-of-frame writer: in
// the frame of the set it should cost what a map write costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "Platform/Core/Engine.h"
#include "Platform/Saves/SaveFiles.h"
#include "Platform/Saves/SaveSession.h"

#include "allocation_counter.h"

// Outside the unnamed namespace: the record's JSON functions are used only in part here.
namespace bench_save_store {
struct Sound {
    float musicVolume = 1.f;
    float soundsVolume = 1.f;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Sound, musicVolume, soundsVolume)
}  // namespace bench_save_store

namespace {

namespace fs = std::filesystem;
using Platform::SaveFiles;

const std::string kFile = "Saves/CrossLevel/Default.save";

// A data folder holding one file of a handful of keys, as the game's files are.
class SaveFolder {
public:
    SaveFolder() : _dir(fs::temp_directory_path() / ("bench-saves-" + std::to_string(::getpid()))) {
        fs::remove_all(_dir);
        _session.emplace();
        SaveFiles::dataPath(_dir);
        SaveFiles::Save("LevelIndex", 4, kFile);
        SaveFiles::Save("CheatPanelOpened", false, kFile);
        SaveFiles::Save("Renovate_Level", 2, kFile);
        SaveFiles::Save("SoftCurrencyAmount", 1250.5f, kFile);
        SaveFiles::Save("Perks", std::vector<std::string>{"speed", "damage", "shield"}, kFile);
        SaveFiles::Save("SoundSetting", bench_save_store::Sound{0.8f, 0.6f}, kFile);
        SaveFiles::Store(kFile);
    }
    ~SaveFolder() {
        _session.reset();
        fs::remove_all(_dir);
    }

private:
    fs::path _dir;
    std::optional<Platform::SaveSession> _session;
};

// Reports the heap allocations per iteration of the loop that follows its creation.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : _state(state) {}
    ~AllocationCounter() {
        _state.counters["allocs/iter"] =
            benchmark::Counter(static_cast<double>(_scope.Stop()), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& _state;
    bench_alloc::AllocationScope _scope;
};

void BM_SaveAndStore(benchmark::State& state) {
    SaveFolder folder;
    int level = 0;
    for (auto _ : state) {
        SaveFiles::Save("LevelIndex", ++level, kFile);
        SaveFiles::Store(kFile);
    }
}
BENCHMARK(BM_SaveAndStore);

void BM_PrimeAndLoad(benchmark::State& state) {
    SaveFolder folder;
    for (auto _ : state) {
        SaveFiles::Prime(kFile);
        benchmark::DoNotOptimize(SaveFiles::Load("LevelIndex", 0, kFile));
    }
}
BENCHMARK(BM_PrimeAndLoad);

void BM_LoadFromCopy(benchmark::State& state) {
    SaveFolder folder;
    SaveFiles::Prime(kFile);
    for (auto _ : state) benchmark::DoNotOptimize(SaveFiles::Load("SoftCurrencyAmount", 0.f, kFile));
}
BENCHMARK(BM_LoadFromCopy);

// The yardstick: one value written into a map keyed by string, as the file's copy keeps it.
void BM_MapWrite(benchmark::State& state) {
    std::map<std::string, nlohmann::json> values{{"SoftCurrencyAmount", 0.0}, {"HardCurrencyAmount", 0.0}};
    const std::string key = "SoftCurrencyAmount";
    float amount = 0.f;
    AllocationCounter allocations(state);
    for (auto _ : state) {
        values[key] = static_cast<double>(amount += 1.f);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_MapWrite);

// A running engine whose frames drive the save writer, on a folder of its own.
class RunningGame {
public:
    RunningGame() : _folder() {
        SaveFiles::dataPath({});
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{.persistentDataPath = _dir});
    }
    ~RunningGame() { engine.reset(); }

    std::unique_ptr<Platform::Engine> engine;

private:
    SaveFolder _folder;
    fs::path _dir = fs::temp_directory_path() / ("bench-saves-" + std::to_string(::getpid()));
};

// A currency property set as a delivery pays: the frame of the set does no file work.
void BM_SavePropertySet(benchmark::State& state) {
    RunningGame game;
    Marvek::Core::Saves::TheSaveProperty<float> soft("SoftCurrencyAmount", kFile, 0.f);
    float amount = soft.value();
    soft.value(amount);
    AllocationCounter allocations(state);
    for (auto _ : state) soft.value(amount += 1.f);
}
BENCHMARK(BM_SavePropertySet);

// A set through the save files without a remembered slot: the key is looked up every time.
void BM_CopySetAndStoreLater(benchmark::State& state) {
    RunningGame game;
    const std::shared_ptr<Platform::SaveFileCopy> copy = SaveFiles::CopyOf(kFile, true);
    const std::string key = "SoftCurrencyAmount";
    float amount = 0.f;
    AllocationCounter allocations(state);
    for (auto _ : state) {
        SaveFiles::Save(key, amount += 1.f, *copy);
        SaveFiles::StoreLater(*copy);
    }
}
BENCHMARK(BM_CopySetAndStoreLater);

// One set per frame with the frames themselves: the writer stores the file once per 50 ms of
// real time, so its cost spreads over the frames in between.
void BM_SavePropertySetPerFrame(benchmark::State& state) {
    RunningGame game;
    Marvek::Core::Saves::TheSaveProperty<float> soft("SoftCurrencyAmount", kFile, 0.f);
    float amount = soft.value();
    const auto writes = SaveFiles::writeCount();
    AllocationCounter allocations(state);
    for (auto _ : state) {
        soft.value(amount += 1.f);
        game.engine->Step();
    }
    state.counters["writes"] = static_cast<double>(SaveFiles::writeCount() - writes);
}
BENCHMARK(BM_SavePropertySetPerFrame);

// The same frames with a map write in place of the set.
void BM_MapWritePerFrame(benchmark::State& state) {
    RunningGame game;
    std::map<std::string, nlohmann::json> values{{"SoftCurrencyAmount", 0.0}};
    const std::string key = "SoftCurrencyAmount";
    float amount = 0.f;
    AllocationCounter allocations(state);
    for (auto _ : state) {
        values[key] = static_cast<double>(amount += 1.f);
        benchmark::DoNotOptimize(values);
        game.engine->Step();
    }
}
BENCHMARK(BM_MapWritePerFrame);

// What a quit or a pause costs the save library: a dozen files changed in four folders, written
// and flushed to the device, and their old copies removed. The process's CPU time (all of the
// save session's threads, on the one core the run is pinned to) is what it takes from the frames
// beside it; the real time is mostly the device's.
void BM_FlushTwelveFiles(benchmark::State& state) {
    SaveFolder folder;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 12; ++i) {
            const std::string file = "Saves/F" + std::to_string(i % 4) + "/f" + std::to_string(i) + ".save";
            SaveFiles::Save("Round", round, file);
            SaveFiles::StoreLater(file);
        }
        benchmark::DoNotOptimize(SaveFiles::Flush());
        benchmark::DoNotOptimize(SaveFiles::writeCount());  // the old copies removed too
    }
}
BENCHMARK(BM_FlushTwelveFiles)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
