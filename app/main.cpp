// The headless game: boots from the loading scene and plays level after level with a scripted
// player (or with nobody touching the screen), telling the story of the run with the game time,
// and quits with the saves flushed. The exit status is non-zero when an option is wrong, the run
// failed, another game holds the data folder, or a save file could not be stored.

#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "GameCore/Game/Loading/GameStory.h"
#include "GameCore/Game/Loading/HeadlessGame.h"
#include "GameCore/Game/Loading/HeadlessRun.h"
#include "Platform/Core/Log.h"
#include "Platform/Math/Random.h"

namespace {

// About eleven days of game time: far beyond any level, still a bounded number of frames.
constexpr double kMaxSeconds = 1.0e6;
constexpr int kMaxLevels = 1000;

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"shoplanes: a shop that serves customers who fight on the lanes beside it (headless)"};
    std::filesystem::path dataFolder;
    std::filesystem::path assetsFolder;
    GameCore::Game::Loading::HeadlessRunOptions run;
    std::optional<std::uint32_t> seed;
    bool noPlayer = false;
    // An empty folder would read as "not given" and put the user's real saves at stake.
    app.add_option("--data", dataFolder, "Folder of the save files (default: the user's data directory)")
        ->check(CLI::Validator(
            [](const std::string& value) {
                return value.empty() ? std::string("the data folder must not be empty") : std::string();
            },
            "FOLDER"));
    app.add_option("--assets", assetsFolder, "Folder of the data assets (default: the build's assets folder)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--levels", run.levels, "Levels to finish; the run ends when they are")
        ->check(CLI::Range(1, kMaxLevels))
        ->capture_default_str();
    app.add_option("--seconds", run.seconds, "At most this many seconds of game time after the boot")
        // A range check alone lets "nan" through, which would run no frame and still succeed.
        ->check(CLI::Validator(
            [](const std::string& value) {
                double parsed = 0.0;
                if (!CLI::detail::lexical_cast(value, parsed) || !std::isfinite(parsed) || parsed < 0.0 ||
                    parsed > kMaxSeconds)
                    return "seconds must be a number from 0 to " +
                           std::to_string(static_cast<long>(kMaxSeconds)) + ", not " + value;
                return std::string();
            },
            "SECONDS"))
        ->capture_default_str();
    app.add_option("--seed", seed, "Random seed, for a reproducible run");
    app.add_flag("--no-player", noPlayer, "Nobody touches the screen");
    app.add_option("--verbosity", run.verbosity,
                   "0: levels and summaries; 1: every event but most customers; 2: every customer too")
        ->check(CLI::Range(0, 2))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    run.player = !noPlayer;

    if (seed) Platform::Math::Random::InitState(*seed);

    try {
        GameCore::Game::Loading::HeadlessGame game({dataFolder, assetsFolder});
        std::cout << "data folder: " << game.engine().persistentDataPath().string() << '\n';
        GameCore::Game::Loading::HeadlessRun headless(game, std::cout, run);
        const GameCore::Game::Loading::HeadlessRunResult result = headless.Play();
        headless.story().Line("run over: " + std::to_string(result.levelsFinished) + " of " +
                              std::to_string(run.levels) + " level(s) finished, " +
                              std::to_string(result.victories) + " won");
        game.Quit();
        // An allocation failure met while the game shut down.
        Platform::Log::RethrowFatal();
        const std::vector<std::string> lost = game.lostSaves();
        if (!lost.empty()) {
            for (const std::string& file : lost)
                std::cerr << "error: saves were lost: \"" << file << "\" could not be stored\n";
            return 1;
        }
        std::cout << "saves flushed\n";
    } catch (const std::bad_alloc&) {
        std::cerr << "error: out of memory: the run stopped\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
