// The headless game: boots from the loading scene and plays level after level with a scripted
// player (or with nobody touching the screen), telling the story of the run with the game time,
// and quits with the saves flushed. Exit statuses (the README's table): 0 finished, 1 no boot, a
// lost save or a failed run, 2 a bad option, 3 the --seconds cap came first, 4 finished losing
// nothing but errors were logged, 128 + N signal N.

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

#include "Headless/GameStory.h"
#include "Headless/HeadlessGame.h"
#include "Headless/HeadlessRun.h"
#include "Platform/Core/Log.h"
#include "Platform/Math/Random.h"
#include "StopSignals.h"

namespace {

// About eleven days of game time: far beyond any level, still a bounded number of frames.
constexpr double kMaxSeconds = 1.0e6;
constexpr int kMaxLevels = 1000;

constexpr int kExitFailure = 1;
constexpr int kExitBadOption = 2;
constexpr int kExitCapped = 3;
// The run finished and lost nothing, but errors were logged during it.
constexpr int kErrorsLogged = 4;
constexpr int kExitSignal = 128;

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"shoplanes: a shop that serves customers who fight on the lanes beside it (headless)"};
    std::filesystem::path dataFolder;
    std::filesystem::path assetsFolder;
    Headless::HeadlessRunOptions run;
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
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : kExitBadOption;  // --help is no error
    }
    run.player = !noPlayer;

    // Told, so that any run can be played again with --seed.
    const std::uint32_t usedSeed = seed ? *seed : Platform::Math::Random::DefaultSeed();
    Platform::Math::Random::InitState(usedSeed);
    std::cout << "seed " << usedSeed << '\n';
    App::StopSignals::Install();
    run.stopSignal = [] { return App::StopSignals::received(); };

    try {
        Headless::HeadlessGame game({dataFolder, assetsFolder});
        std::cout << "data folder: " << game.engine().persistentDataPath().string() << '\n';
        Headless::HeadlessRun headless(game, std::cout, run);
        const Headless::HeadlessRunResult result = headless.Play();
        headless.story().Line("run over: " + std::to_string(result.levelsFinished) + " of " +
                              std::to_string(run.levels) + " level(s) finished, " +
                              std::to_string(result.victories) + " won");
        // A stop signal ends the game as the system ends an app: sent to the background, then quit.
        if (result.stoppedBy != 0) game.engine().SendApplicationPause(true);
        game.Quit();
        // An allocation failure met while the game shut down.
        Platform::Log::RethrowFatal();
        const std::vector<std::string> lost = game.lostSaves();
        if (!lost.empty()) {
            for (const std::string& file : lost)
                std::cerr << "error: saves were lost: \"" << file << "\" could not be stored\n";
            return kExitFailure;
        }
        std::cout << "saves flushed\n";
        // Also a signal that came while the run ended: the caller asked for the stop.
        const int stoppedBy = result.stoppedBy != 0 ? result.stoppedBy : App::StopSignals::received();
        if (stoppedBy != 0) return kExitSignal + stoppedBy;
        if (result.reachedCap) return kExitCapped;
        // Nothing was lost, but something went wrong (a damaged save kept aside, say): say so.
        if (const int errors = Platform::Log::errorCount(); errors > 0) {
            std::cerr << "error: the run finished with " << errors
                      << " error(s) logged that lost no data; see the messages above\n";
            return kErrorsLogged;
        }
    } catch (const std::bad_alloc&) {
        std::cerr << "error: out of memory: the run stopped\n";
        return kExitFailure;
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return kExitFailure;
    }
    return 0;
}
