// The headless game: boots from the loading scene, prints every loading-screen step, runs the
// level for a while of game time and quits with the saves flushed. The exit status is non-zero when
// the run failed, another game holds the data folder, or a save file could not be stored.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "GameCore/Game/Loading/HeadlessGame.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Math/Random.h"

namespace {

// About eleven days of game time: far beyond any level, still a bounded number of frames.
constexpr double kMaxSeconds = 1.0e6;

void PrintStep(const GameCore::Game::Loading::LoadingStep& step, GameCore::Game::Loading::LoadingStep& last) {
    // The level change and the boot both complete the screen: one line is enough.
    if (step.caption == last.caption && step.progress == last.progress) return;
    last = step;
    std::cout << "[frame " << step.frame << "] " << step.caption << ' ' << step.progress << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"shoplanes: a shop that serves customers who fight on the lanes beside it (headless)"};
    std::filesystem::path dataFolder;
    std::filesystem::path assetsFolder;
    double seconds = 5.0;
    std::optional<std::uint32_t> seed;
    app.add_option("--data", dataFolder, "Folder of the save files (default: the user's data directory)");
    app.add_option("--assets", assetsFolder, "Folder of the data assets (default: the build's assets folder)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--seconds", seconds, "Seconds of game time to run the level after the boot")
        ->check(CLI::Range(0.0, kMaxSeconds))
        ->capture_default_str();
    app.add_option("--seed", seed, "Random seed, for a reproducible run");
    CLI11_PARSE(app, argc, argv);

    if (seed) Platform::Math::Random::InitState(*seed);

    try {
        GameCore::Game::Loading::HeadlessGame game({dataFolder, assetsFolder});
        std::cout << "data folder: " << game.engine().persistentDataPath().string() << '\n';
        GameCore::Game::Loading::LoadingStep last;
        game.Boot([&last](const GameCore::Game::Loading::LoadingStep& step) { PrintStep(step, last); });

        auto* level = game.level();
        auto* soft = game.softCurrency();
        std::cout << "level \"" << (level ? level->leveName() : std::string("?")) << "\" (id "
                  << (level ? level->id() : std::string("?")) << ")"
                  << (level && level->isFirstLaunch() ? ", first launch" : "") << ", soft currency "
                  << (soft ? soft->intAmount() : 0) << '\n';

        const long before = game.engine().time().frameCount;
        game.Run(seconds);
        std::cout << "ran " << std::fixed << std::setprecision(2) << seconds << " s of game time ("
                  << game.engine().time().frameCount - before << " frames)\n";
        game.Quit();
        const std::vector<std::string> lost = game.lostSaves();
        if (!lost.empty()) {
            for (const std::string& file : lost)
                std::cerr << "error: saves were lost: \"" << file << "\" could not be stored\n";
            return 1;
        }
        std::cout << "saves flushed\n";
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
