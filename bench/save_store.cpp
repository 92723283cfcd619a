// A save property's set: one key of a small file changes and the whole file is stored
// atomically (temporary file, flush to the device, rename).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Saves/SaveFiles.h"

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
        SaveFiles::DropAll();
        SaveFiles::dataPath({});
        fs::remove_all(_dir);
    }

private:
    fs::path _dir;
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

}  // namespace
