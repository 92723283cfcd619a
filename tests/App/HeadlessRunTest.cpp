// The built executable played as its users run it: the story it prints, its exit status, the data
// folder it picks and what a second run in the same folder continues.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "App/GameRun.h"
#include "CoreSdk/Core/Extentions/TextFormatter.h"

using namespace AppTesting;
namespace fs = std::filesystem;

namespace {

struct GameRun {
    int status = -1;
    std::string out;
    std::string err;

    bool Says(const std::string& text) const { return out.find(text) != std::string::npos; }
    // The story without its first two lines, which name the seed and the data folder.
    std::string Story() const { return out.substr(out.find('\n', out.find('\n') + 1) + 1); }
    // The lines that contain `text`.
    std::vector<std::string> Lines(const std::string& text) const {
        std::vector<std::string> found;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(text) != std::string::npos) found.push_back(line);
        }
        return found;
    }
};

// The game time a story line is stamped with.
double Stamp(const std::string& line) {
    return std::stod(line.substr(line.find('[') + 1));
}

// Each test starts the executable as a separate process and judges it by its output, exit status
// and save files. The fixture's data folder already has the tutorials marked as done, so a test
// that wants a true first launch passes a folder of its own.
class HeadlessRunTest : public GameTest {
protected:
    // The game run with `args` (and `env` before it), in the C locale.
    GameRun Play(const std::string& args, const std::string& env = "") const {
        // The output goes to the scratch folder, so the data folder holds only saves. Each run
        // overwrites the same two files, which is fine because their text is read into the result
        // before Play returns.
        const fs::path out = scratch.path() / "stdout.txt";
        const fs::path err = scratch.path() / "stderr.txt";
        // The caller's env part stands right after the env command, because it may hold an option
        // such as -u, and options must come before the assignments. The single quotes keep paths
        // with spaces in one piece.
        const std::string command = "env " + env + " LC_ALL=C '" + SHOPLANES_BINARY + "' " + args + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int rc = std::system(command.c_str());
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
        return GameRun{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadText(out), ReadText(err)};
    }
    // Ends with a space so that further options can be appended directly.
    std::string InData() const { return "--data '" + data.path().string() + "' "; }

    TestSupport::TempDataFolder scratch;
};

TEST_F(HeadlessRunTest, ThePlayerWinsTheFirstTwoLevelsAndASecondRunGoesOnFromTheSaves) {
    const GameRun first = Play(InData() + "--seed 7");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(first.Says("level 1 \"Level 1\" (Level1) starts, first launch")) << first.out;
    EXPECT_TRUE(first.Says("producer upgraded to level 2")) << first.out;
    EXPECT_TRUE(first.Says("zone \"Soda stand\" bought")) << first.out;
    EXPECT_TRUE(first.Says("victory in level 1")) << first.out;
    EXPECT_TRUE(first.Says("reward taken: 10 hard currency")) << first.out;
    EXPECT_TRUE(first.Says("summary: level 1 \"Level 1\": victory after")) << first.out;
    EXPECT_TRUE(first.Says("run over: 1 of 1 level(s) finished, 1 won")) << first.out;
    // The saved index counts from zero: winning level 1 moves it from 0 to 1, which is the level
    // that the second run starts.
    EXPECT_EQ(Disk<int>("LevelIndex", "Saves/CrossLevel/Default.save", -1), 1);
    // The exact balance is not fixed here, only that one was saved: the fallback of -1 would fail
    // the check. The value is kept to compare with what the second run announces.
    const float hard = Disk<float>("HardCurrencyAmount", "Saves/CrossLevel/Currencies.save", -1.f);
    EXPECT_GE(hard, 0.f);

    // The won level is not replayed: the second run starts the next one with the currency kept.
    const GameRun second = Play(InData() + "--seed 7");
    ASSERT_EQ(second.status, 0) << second.err;
    // The quote after the number matches the way a level is announced, as in level 1 "Level 1", so
    // the second run must not start or sum up that level.
    EXPECT_FALSE(second.Says("level 1 \"")) << second.out;
    // The balance is formatted by the game's own formatter, because the printed line holds the
    // formatted text and not the raw number.
    const std::string kept = Marvek::Core::Extentions::TextFormatter::ResourceCountIdleFormat(hard);
    EXPECT_TRUE(second.Says(
        "level 2 \"Level 2\" (Level2) starts, first launch: soft currency 150, hard currency " + kept))
        << second.out;
    EXPECT_TRUE(second.Says("victory in level 2")) << second.out;
    EXPECT_EQ(Disk<int>("LevelIndex", "Saves/CrossLevel/Default.save", -1), 2);
}

// Both levels run in one process, so this covers the change from level to level without a restart
// in between.
TEST_F(HeadlessRunTest, SeveralLevelsInOneRunFollowEachOtherThroughTheReloadButton) {
    const GameRun run = Play(InData() + "--seed 3 --levels 2 --verbosity 0");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.Says("summary: level 1 \"Level 1\": victory")) << run.out;
    EXPECT_TRUE(run.Says("summary: level 2 \"Level 2\": victory")) << run.out;
    EXPECT_TRUE(run.Says("run over: 2 of 2 level(s) finished, 2 won")) << run.out;
    EXPECT_FALSE(run.Says("wave ")) << "verbosity 0 tells no waves:\n" << run.out;
}

// Level after level from a first launch, through victories, defeats and replays of the last level:
// every end screen leads to the next level.
TEST_F(HeadlessRunTest, ALongRunFinishesEveryLevelItAsksFor) {
    for (const char* seed : {"1", "7"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const fs::path fresh = scratch.path() / (std::string("fresh-") + seed);
        const GameRun run = Play("--data '" + fresh.string() + "' --levels 8 --verbosity 0 --seed " + seed);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.Says("run over: 8 of 8 level(s) finished")) << run.out;
    }
}

// The end screen prepares the next level while its own events go on: the story tells the level's
// end first and the next level's loading in one piece, and a run that ends at an end screen tells
// no loading of a level that never starts.
TEST_F(HeadlessRunTest, TheStoryTellsALevelsEndBeforeTheNextLevelLoads) {
    const GameRun run = Play("--data '" + (scratch.path() / "fresh").string() + "' --levels 2 --seed 1");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t end = run.out.find("victory in level 1");
    const std::size_t loading = run.out.find("loading: Loading Level", end);
    ASSERT_NE(loading, std::string::npos) << run.out;
    for (const char* told : {"reward taken: ", "talent drawn: ", "summary: level 1 "}) {
        const std::size_t at = run.out.find(told, end);
        EXPECT_LT(at, loading) << told << " comes after the next level's loading:\n" << run.out;
    }
    std::istringstream after(run.out.substr(loading));
    std::string line;
    for (const char* caption : {"Loading Level", "Spawn Level", "Initialize Level", "Launch", "Completing"}) {
        ASSERT_TRUE(std::getline(after, line));
        EXPECT_NE(line.find(std::string("loading: ") + caption), std::string::npos) << line;
    }
    const std::size_t last = run.out.find("summary: level 2 ");
    ASSERT_NE(last, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("loading: ", last), std::string::npos) << run.out;
}

TEST_F(HeadlessRunTest, NobodyPlayingLosesTheLevelAndTakesNoReward) {
    const GameRun run = Play(InData() + "--seed 7 --no-player");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.Says("the tower falls")) << run.out;
    EXPECT_TRUE(run.Says("defeat in level 1")) << run.out;
    EXPECT_TRUE(run.Says("reward 5 not taken")) << run.out;
    EXPECT_FALSE(run.Says("upgraded")) << run.out;
    // The fallback of -1 comes back only when the key is absent, so a defeat must not write the
    // index at all, not even as 0.
    EXPECT_EQ(Disk<int>("LevelIndex", "Saves/CrossLevel/Default.save", -1), -1) << "never raised";
}

TEST_F(HeadlessRunTest, TheSameSeedAndFolderTellTheSameStoryLineForLine) {
    // Two fresh folders: a first launch each, with the tutorial.
    const GameRun a = Play("--data '" + (scratch.path() / "a").string() + "' --seed 11 --verbosity 2");
    const GameRun b = Play("--data '" + (scratch.path() / "b").string() + "' --seed 11 --verbosity 2");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_TRUE(a.Says("customer served: ")) << a.out;
    // The folders differ in name, so the first line, which prints the folder, is left out of the
    // comparison.
    EXPECT_EQ(a.Story(), b.Story());
    // Every line between the data folder and the flush is stamped with the game time.
    const std::regex stamped(R"(\[ *\d+\.\d\d s\] .+)");
    std::istringstream lines(a.Story());
    std::string line;
    while (std::getline(lines, line)) {
        // The closing line carries no time stamp and is the one exception to the pattern.
        if (line == "saves flushed") continue;
        // regex_match has to cover the whole line. A line such as "[  12.34 s] wave 1 starts"
        // fits: padding, digits, two decimals, the unit and then some text.
        EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    }
}

TEST_F(HeadlessRunTest, TheSecondsCapEndsALevelThatIsStillRunning) {
    const GameRun run = Play(InData() + "--seconds 20");
    ASSERT_EQ(run.status, 3) << run.err;
    EXPECT_TRUE(run.Says("wave 1 starts")) << run.out;
    EXPECT_TRUE(run.Says("summary: level 1 \"Level 1\": unfinished after")) << run.out;
    EXPECT_TRUE(run.Says("the --seconds cap is reached; the game waits for nothing: the level was in play"))
        << run.out;
    EXPECT_TRUE(run.Says("run over: 0 of 1 level(s) finished")) << run.out;
    EXPECT_TRUE(run.Says("saves flushed")) << run.out;
}

// A wave-income talent is paid at every new wave, and the story tells each payment after the
// wave's start.
TEST_F(HeadlessRunTest, TheStoryTellsTheWaveIncomePaidAtEveryNewWave) {
    WriteDisk<int>("Talent_WaveIncome", "Saves/Game/Talents.save", 1);
    const GameRun run = Play(InData() + "--seed 7 --seconds 40");
    const std::regex paid(
        R"(\[ *[\d.]+ s\] wave (\d+) starts: .*\n\[ *[\d.]+ s\] wave income 5 paid, soft currency \d+)");
    std::vector<std::string> waves;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), paid); it != std::sregex_iterator();
         ++it)
        waves.push_back((*it)[1]);
    EXPECT_EQ(waves, (std::vector<std::string>{"1", "2"})) << run.out;
}

TEST_F(HeadlessRunTest, TheDefaultDataFolderIsTheUsersDataDirectory) {
    const fs::path home = scratch.path() / "home";
    const fs::path xdg = scratch.path() / "xdg";
    fs::create_directories(home);
    const GameRun withXdg =
        Play("--seconds 1", "HOME='" + home.string() + "' XDG_DATA_HOME='" + xdg.string() + "'");
    ASSERT_EQ(withXdg.status, 3) << withXdg.err;
    EXPECT_TRUE(withXdg.Says("data folder: " + (xdg / "shoplanes").string() + "\n")) << withXdg.out;
    EXPECT_TRUE(fs::exists(xdg / "shoplanes" / "Saves")) << "the saves live there";
    EXPECT_TRUE(fs::is_empty(home));

    const GameRun withHome = Play("--seconds 1", "-u XDG_DATA_HOME HOME='" + home.string() + "'");
    ASSERT_EQ(withHome.status, 3) << withHome.err;
    EXPECT_TRUE(withHome.Says("data folder: " + (home / ".local/share/shoplanes").string() + "\n"))
        << withHome.out;
}

// What the game cannot run with ends it with a message and a non-zero status.
TEST_F(HeadlessRunTest, ABadAssetOrSaveFolderIsAClearErrorAndANonZeroStatus) {
    const fs::path noList = scratch.path() / "assets-without-list";
    fs::create_directories(noList / "Levels");
    const fs::path broken = scratch.path() / "assets-broken";
    fs::create_directories(broken / "Levels");
    std::ofstream(broken / "LevelList.json") << R"({"levels": ["Levels/Level1"]})";
    std::ofstream(broken / "Levels" / "Level1.json") << R"({"id": "Level1", "startAmount": )";
    const fs::path fileAsFolder = scratch.path() / "not-a-folder";
    std::ofstream(fileAsFolder) << "x";
    // A listed level without its layout would start empty and run to the cap.
    const fs::path noLayout = scratch.path() / "assets-without-layout";
    fs::copy(SHOPLANES_ASSETS_DIR, noLayout, fs::copy_options::recursive);
    fs::remove(noLayout / "Shop" / "Level2.json");

    struct Case {
        std::string args;
        std::string message;
        int status;  // 2: refused as an option; 1: no boot
    };
    for (const Case& c : {
             Case{InData() + "--assets '" + noList.string() + "'", "the level list", 1},
             Case{InData() + "--assets '" + broken.string() + "'", "Levels/Level1", 1},
             Case{InData() + "--assets '" + (scratch.path() / "missing").string() + "'", "--assets", 2},
             Case{"--data '" + fileAsFolder.string() + "'", "error: ", 1},
             Case{InData() + "--assets '" + noLayout.string() + "'", "'Shop/Level2.json' is missing", 1},
         }) {
        SCOPED_TRACE(c.args);
        const GameRun run = Play(c.args + " --seconds 1");
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(run.Says("saves flushed")) << run.out;
    }
}

// A first launch in a fresh folder: the tutorial runs, and the player follows its spotlight.
TEST_F(HeadlessRunTest, AFirstLaunchFollowsTheTutorialAndWinsTheFirstLevel) {
    const fs::path fresh = scratch.path() / "fresh";
    const GameRun run = Play("--data '" + fresh.string() + "' --seed 7");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.Says("zone \"Soda stand\" bought")) << run.out;
    EXPECT_TRUE(run.Says("perk chosen: ")) << "the tutorial's free selection:\n" << run.out;
    // A perk's line tells all it did; its heal is not told again on a line of its own.
    EXPECT_TRUE(run.Says("perk chosen: Stone Walls: maximum health +30, healed by 30: tower 130/130\n"))
        << run.out;
    EXPECT_FALSE(run.Says("the tower heals by 30")) << run.out;
    EXPECT_TRUE(run.Says("victory in level 1")) << run.out;
    Platform::SaveFiles::Flush();
    Platform::SaveFiles::dataPath(fresh);
    for (const char* step :
         {"Tutorial_BuyZone_completed", "Tutorial_UpgradePoint_completed", "Tutorial_Perks_completed"}) {
        EXPECT_TRUE(Platform::SaveFiles::LoadDirect<bool>(step, false, "Saves/CrossLevel/Default.save"))
            << step;
    }
    Platform::SaveFiles::dataPath({});
}

TEST_F(HeadlessRunTest, WithNobodyPlayingAFirstLaunchWaitsForThePlayer) {
    const GameRun run = Play("--data '" + (scratch.path() / "fresh").string() + "' --no-player --seconds 20");
    ASSERT_EQ(run.status, 3) << run.err;
    EXPECT_TRUE(run.Says("the game waits for the player")) << run.out;
    EXPECT_TRUE(run.Says("run over: 0 of 1 level(s) finished")) << run.out;
}

// A level decided on the frame the --seconds cap lands on is finished: its result is saved.
TEST_F(HeadlessRunTest, AVictoryOnTheCapsFrameCountsAsAFinishedLevel) {
    const GameRun full = Play("--data '" + (scratch.path() / "full").string() + "' --seed 7");
    ASSERT_EQ(full.status, 0) << full.err;
    const auto starts = full.Lines("level 1 \"Level 1\" (Level1) starts");
    const auto victories = full.Lines("victory in level 1");
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(victories.size(), 1u);
    // The cap is counted from the boot's end, when the level starts; it lands on the next frame.
    const double cap = Stamp(victories[0]) - Stamp(starts[0]) + 0.01;

    const fs::path folder = scratch.path() / "capped";  // fresh too: the same story up to the cap
    const GameRun capped = Play("--data '" + folder.string() + "' --seed 7 --seconds " + std::to_string(cap));
    EXPECT_EQ(capped.status, 0) << capped.out;
    EXPECT_TRUE(capped.Says("victory in level 1")) << capped.out;
    EXPECT_TRUE(capped.Says("summary: level 1 \"Level 1\": victory")) << capped.out;
    EXPECT_TRUE(capped.Says("run over: 1 of 1 level(s) finished, 1 won")) << capped.out;
    EXPECT_FALSE(capped.Says("cap is reached")) << capped.out;
    Platform::SaveFiles::dataPath(folder);
    EXPECT_EQ(Platform::SaveFiles::LoadDirect<int>("LevelIndex", -1, "Saves/CrossLevel/Default.save"), 1);
    Platform::SaveFiles::dataPath({});
}

TEST_F(HeadlessRunTest, ARunWithoutASeedTellsTheSeedThatReplaysIt) {
    const GameRun picked = Play("--data '" + (scratch.path() / "a").string() + "' --seconds 40");
    const std::regex seedLine(R"(^seed (\d+)\n)");
    std::smatch seed;
    ASSERT_TRUE(std::regex_search(picked.out, seed, seedLine)) << picked.out;
    const GameRun replayed =
        Play("--data '" + (scratch.path() / "b").string() + "' --seconds 40 --seed " + seed[1].str());
    EXPECT_EQ(replayed.out.substr(0, seed.length(0)), seed.str());
    EXPECT_EQ(picked.Story(), replayed.Story());
}

// At the default verbosity a line tells every fifth customer of a level, when it is served.
TEST_F(HeadlessRunTest, EveryFifthCustomerOfALevelIsTold) {
    const GameRun everyOne =
        Play("--data '" + (scratch.path() / "a").string() + "' --seed 3 --levels 2 --verbosity 2");
    const GameRun fifths = Play("--data '" + (scratch.path() / "b").string() + "' --seed 3 --levels 2");
    ASSERT_EQ(everyOne.status, 0) << everyOne.err;
    ASSERT_EQ(fifths.status, 0) << fifths.err;
    std::vector<std::string> expected;
    int served = 0;
    for (const std::string& line : everyOne.Lines("] ")) {
        if (line.find(" starts, ") != std::string::npos) served = 0;
        if (line.find("customer served: ") == std::string::npos || ++served % 5 != 0) continue;
        expected.push_back(line.substr(0, line.find(']') + 2) + std::to_string(served) + " customers served");
    }
    std::vector<std::string> told;
    for (const std::string& line : fifths.Lines(" customers served, "))
        told.push_back(line.substr(0, line.find(',')));
    EXPECT_GE(expected.size(), 3u) << "too few customers to show the rhythm";
    EXPECT_EQ(told, expected);
}

// A resumed level goes on with its own wave numbers, in the story and in its summary.
TEST_F(HeadlessRunTest, AResumedLevelCountsItsOwnWaves) {
    const GameRun first = Play(InData() + "--seed 7 --seconds 60");
    ASSERT_EQ(first.status, 3) << first.err;
    ASSERT_TRUE(first.Says("] wave 3 starts")) << first.out;
    ASSERT_FALSE(first.Says("] wave 4 starts")) << first.out;

    const GameRun resumed = Play(InData() + "--seed 7 --seconds 10");
    ASSERT_TRUE(resumed.Says("starts, resumed")) << resumed.out;
    const auto waves = resumed.Lines(" starts: ");
    ASSERT_FALSE(waves.empty()) << resumed.out;
    EXPECT_NE(waves[0].find("] wave 3 starts"), std::string::npos) << resumed.out;
    EXPECT_TRUE(resumed.Says("waves 2 cleared of 3 started")) << resumed.out;
}

// Once a level is won or lost nothing more is bought, and the summary counts what came before,
// each count worded for its number.
TEST_F(HeadlessRunTest, TheSummaryCountsWhatCameBeforeTheResult) {
    // With this seed the tower of level 3 falls while the player is buying a zone.
    const GameRun run = Play("--data '" + (scratch.path() / "fresh").string() + "' --seed 6 --levels 3");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto summaries = run.Lines("summary: ");
    ASSERT_EQ(summaries.size(), 3u) << run.out;
    std::istringstream lines(run.out);
    int upgrades = 0;
    int zones = 0;
    bool decided = false;
    std::size_t level = 0;
    const std::regex counts(R"((\d+) (upgrade|zone|perk|talent)(s?)(,|$))");
    for (std::string line; std::getline(lines, line) && level < summaries.size();) {
        const bool bought = line.find(" upgraded to level ") != std::string::npos ||
                            line.find("\" bought for ") != std::string::npos;
        if (line.find("victory in level") != std::string::npos ||
            line.find("the tower falls") != std::string::npos)
            decided = true;
        if (bought) {
            EXPECT_FALSE(decided) << "bought after the result: " << line;
            ++(line.find(" upgraded ") != std::string::npos ? upgrades : zones);
        }
        if (line != summaries[level]) continue;
        std::map<std::string, int> told;
        for (std::sregex_iterator i(line.begin(), line.end(), counts), end; i != end; ++i) {
            const int n = std::stoi((*i)[1]);
            told[(*i)[2]] = n;
            EXPECT_EQ((*i)[3] == "s", n != 1) << line;
        }
        EXPECT_EQ(told.size(), 4u) << "every count, also a zero: " << line;
        EXPECT_EQ(told["upgrade"], upgrades) << line;
        EXPECT_EQ(told["zone"], zones) << line;
        upgrades = zones = 0;
        decided = false;
        ++level;
    }
}

// A cap that lands while the next level loads says so, and the run counts as capped.
TEST_F(HeadlessRunTest, ACapDuringALevelChangeSaysTheGameWaitsForTheLevel) {
    const GameRun full =
        Play("--data '" + (scratch.path() / "full").string() + "' --seed 3 --levels 2 --verbosity 0");
    ASSERT_EQ(full.status, 0) << full.err;
    const auto starts = full.Lines(" starts, ");
    ASSERT_EQ(starts.size(), 2u) << full.out;
    // A few frames before the second level starts, its root is being switched on.
    const double cap = Stamp(starts[1]) - Stamp(starts[0]) - 0.05;

    const GameRun capped = Play("--data '" + (scratch.path() / "capped").string() +
                                "' --seed 3 --levels 2 --verbosity 0 --seconds " + std::to_string(cap));
    EXPECT_EQ(capped.status, 3) << capped.out;
    EXPECT_TRUE(capped.Says("the --seconds cap is reached; the game waits for a level loading"))
        << capped.out;
    EXPECT_TRUE(capped.Says("run over: 1 of 2 level(s) finished")) << capped.out;
}

}  // namespace
