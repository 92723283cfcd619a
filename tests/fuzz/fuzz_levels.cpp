// Arbitrary bytes as the first level's data, read and built the way the game does at start: the
// level files read and their data rules checked, the level configs loaded and every level template
// built. The input is
// the level config ("Levels/Level1.json"), optionally followed by a NUL byte and the level's shop
// data ("Shop/Level1.json", with its items, producers, orders, customers and waves); without the
// NUL the shipped shop data stays. Any input must end in a registered game or an error, never a
// crash. The other assets are the shipped ones, copied once into a folder of the run's own.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "GameCore/Game/Loading/GameContent.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

namespace {

namespace fs = std::filesystem;

struct Folders {
    fs::path base;
    fs::path assets;
    fs::path data;
    std::string shippedShop;
};

const Folders& Prepared() {
    static const Folders folders = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-levels-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        Folders f{pattern, fs::path(pattern) / "assets", fs::path(pattern) / "data", {}};
        fs::copy(SHOPLANES_ASSETS_DIR, f.assets, fs::copy_options::recursive);
        fs::create_directories(f.data);
        std::ifstream in(f.assets / "Shop/Level1.json", std::ios::binary);
        f.shippedShop.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        Platform::Log::Quiet(true);
        return f;
    }();
    return folders;
}

void Write(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Folders& f = Prepared();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    Write(f.assets / "Levels/Level1.json", input.substr(0, split));
    Write(f.assets / "Shop/Level1.json",
          split == std::string_view::npos ? std::string_view(f.shippedShop) : input.substr(split + 1));
    Platform::Assets::root(f.assets);  // also forgets what the last input loaded
    try {
        Platform::EngineSettings settings;
        settings.persistentDataPath = f.data;
        Platform::Engine engine(settings);
        GameCore::Game::Loading::GameContent::Register(engine);
    } catch (const std::exception&) {
        // A refused asset (AssetError, LevelDataError, a JSON type error...) is the expected end.
    }
    return 0;
}
