// Arbitrary bytes as the contents of a save file: priming and loading every type must never
// crash, and whatever was read must survive a store and a second read unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Saves/SaveFiles.h"

// Outside the unnamed namespace: the record's JSON functions are used only in part here.
namespace fuzz_savefile {
struct Sound {
    float musicVolume = 1.f;
    float soundsVolume = 1.f;
    bool operator==(const Sound&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Sound, musicVolume, soundsVolume)
}  // namespace fuzz_savefile

namespace {

namespace fs = std::filesystem;
using Platform::SaveFiles;
using Strings = std::vector<std::string>;

const char* const kFile = "Saves/f.save";

const fs::path& Folder() {
    static const fs::path folder = [] {
        // Every input is stored (with a flush to the device): a memory file system keeps that fast.
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("fuzz-savefile-" + std::to_string(::getpid()));
    }();
    return folder;
}

// What every type reads under a key, as one comparable record.
struct Reading {
    bool b;
    int i;
    std::int64_t l;
    std::uint16_t u;
    float f;
    double d;
    std::string s;
    Strings list;
    fuzz_savefile::Sound r;
    bool operator==(const Reading&) const = default;
};

Reading Read(const std::string& key) {
    return {SaveFiles::Load(key, false, kFile),
            SaveFiles::Load(key, -1, kFile),
            SaveFiles::Load(key, std::int64_t{-1}, kFile),
            SaveFiles::Load(key, std::uint16_t{7}, kFile),
            SaveFiles::Load(key, -1.f, kFile),
            SaveFiles::Load(key, -1.0, kFile),
            SaveFiles::Load(key, std::string("-"), kFile),
            SaveFiles::Load(key, Strings{"-"}, kFile),
            SaveFiles::Load(key, fuzz_savefile::Sound{-1.f, -1.f}, kFile)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        Platform::Log::Quiet(true);
        SaveFiles::dataPath(Folder());
        return true;
    }();
    (void)once;
    // The folder lives only while an input runs: libFuzzer may end the process without exit hooks.
    fs::create_directories(Folder() / "Saves");
    SaveFiles::DropAll();
    std::ofstream(Folder() / kFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    SaveFiles::Prime(kFile);
    if (!SaveFiles::HasCopy(kFile)) std::abort();  // the file exists: damaged or not, a copy is made
    Strings keys = SaveFiles::Keys(kFile);
    keys.push_back("k");
    std::vector<Reading> before;
    for (const std::string& key : keys) before.push_back(Read(key));

    SaveFiles::Store(kFile);
    SaveFiles::DropAll();
    SaveFiles::Prime(kFile);
    if (SaveFiles::Keys(kFile).size() + 1 != keys.size()) std::abort();
    for (std::size_t n = 0; n < keys.size(); ++n) {
        if (!(Read(keys[n]) == before[n])) std::abort();
        (void)SaveFiles::LoadDirect(keys[n], 0, kFile);
    }
    fs::remove_all(Folder());
    return 0;
}
