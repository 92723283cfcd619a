// The game on a data folder in bad condition: another game on it, damaged values, things in the
// place of save files, stores that fail, assets nested beyond reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "App/GameFixture.h"
#include "App/GameRun.h"
#include "CoreSdk/AssetFolder.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "Platform/Assets/AssetError.h"
#include "Platform/Core/Log.h"
#include "Platform/Saves/DataFolderLock.h"

using namespace AppTesting;
namespace fs = std::filesystem;

namespace {

constexpr const char* kCrossLevelDefault = "Saves/CrossLevel/Default.save";

// Every file under a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Keyed by relative path and sorted, so two snapshots compare equal whatever order the
    // directory is walked in. Folders and FIFOs leave no entry.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = ReadText(e.path());
    }
    return files;
}

class SaveSafetyTest : public GameTest {
protected:
    // The quiet flag is static and would outlast the test. Resetting it here also covers a test
    // that a failed ASSERT ends early.
    void TearDown() override { Platform::Log::Quiet(false); }

    // The built game run on `folder` for a second of game time, its output kept beside the folder.
    BinaryRun RunBinary(const fs::path& folder, const std::string& extra = "") const {
        // The quotes keep a path with spaces in one argument, while `extra` stays unquoted so that
        // it can carry several.
        return RunGame("--seconds 1 --data '" + folder.string() + "' " + extra, data.path());
    }
    // Subfolders let one test hold several independent data folders. Paths given to Disk start at
    // data.path(), so they need the subfolder's name in front.
    fs::path Folder(const std::string& name) const {
        fs::create_directories(data.path() / name);
        return data.path() / name;
    }
};

TEST_F(SaveSafetyTest, ASecondGameOnTheSameFolderIsRefusedAndLeavesTheFirstOnesFilesAlone) {
    const fs::path folder = Folder("game");
    auto first = Booted(folder);
    first->softCurrency()->Earn(50.f);
    first->Run(0.5);
    // Pending writes must reach the disk before the snapshot. The first game is not stepped again
    // until the comparison, so a difference could only come from the two refused starts.
    Platform::SaveFiles::Flush();
    const auto before = Snapshot(folder);

    const BinaryRun second = RunBinary(folder);
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("in use by another running game"), std::string::npos) << second.err;
    EXPECT_EQ(second.out.find("saves flushed"), std::string::npos);
    EXPECT_THROW(MakeGame(folder), Platform::DataFolderInUse) << "also from the same process";
    EXPECT_EQ(Snapshot(folder), before);

    // The first one goes on with its own copies and saves.
    first->softCurrency()->Earn(25.f);
    first->Run(0.5);
    first->Quit();
    // The first game has to be gone before the binary starts, or the folder would still count as
    // in use.
    first.reset();
    // 100 from the first launch, plus 50 earned before the refused starts and 25 after them, makes
    // 175.
    EXPECT_FLOAT_EQ(Disk<float>("SoftCurrencyAmount", "game/Saves/CrossLevel/Currencies.save", 0.f), 175.f);
    const BinaryRun later = RunBinary(folder);
    EXPECT_EQ(later.status, 3) << "capped by its --seconds 1: " << later.err;
    EXPECT_NE(later.out.find("saves flushed"), std::string::npos);
}

TEST_F(SaveSafetyTest, ADamagedValueIsKeptAsideReportedAndReadsAsItsDefault) {
    // Each entry is pasted in as the value of LevelIndex. The last one closes its own object and
    // adds a second LevelIndex, so the file stays well-formed JSON with the key given twice.
    // 90000000000 is a whole number but exceeds 2147483647, the largest 32-bit int.
    const struct {
        const char* entry;
        const char* why;
    } cases[] = {
        {R"({"type": "int", "value": 1.5})", "1.5 for an int"},
        {R"({"type": "float", "value": 2})", "a wrong type tag"},
        {R"({"type": "string", "value": "two"})", "text for an int"},
        {R"({"type": "int", "value": 90000000000})", "out of int's range"},
        {R"({"type": "int", "value": -1})", "below the first level"},
        {R"({"type": "int", "value": 2}, "LevelIndex": {"type": "int", "value": 3})", "a repeated key"},
    };
    Platform::Log::Quiet(true);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const fs::path folder = Folder("damaged" + std::to_string(n++));
        fs::create_directories(folder / "Saves/CrossLevel");
        // Renovate_Level is a valid neighbour in the same file. With exactly one error expected
        // below, and that one naming LevelIndex, the damage must not spread to it.
        const std::string text = std::string(R"({"version": 1, "values": {"LevelIndex": )") + c.entry +
                                 R"(, "Renovate_Level": {"type": "int", "value": 4}}})";
        // The stream is a temporary, closed at the end of this statement, so the full text is on
        // disk before the game boots.
        std::ofstream(folder / kCrossLevelDefault) << text;
        // The counters are shared by the whole process. Without the reset, the second case would
        // start from the first one's error and the expected count of 1 would fail.
        Platform::Log::ResetCounters();

        auto game = Booted(folder);
        ASSERT_NE(game->level(), nullptr);
        EXPECT_EQ(game->level()->id(), "Level1") << "the index reads as its default";
        EXPECT_EQ(Platform::Log::errorCount(), 1);
        EXPECT_NE(Platform::Log::lastError().find("LevelIndex"), std::string::npos)
            << Platform::Log::lastError();
        game->Run(0.5);
        game->Quit();
        game.reset();
        EXPECT_EQ(ReadText(folder / (std::string(kCrossLevelDefault) + ".corrupt")), text)
            << "the original survives the quit";
    }
}

TEST_F(SaveSafetyTest, AnImpossibleCurrencyIsReportedKeptAsideAndTheRunPlaysWithTheDefault) {
    const fs::path folder = Folder("currency");
    fs::create_directories(folder / "Saves/CrossLevel");
    const fs::path file = folder / "Saves/CrossLevel/Currencies.save";
    // -5e9 fits a float and carries the right type tag, so only a check on the amount itself can
    // refuse it. The hard currency beside it is valid and must come through as 3.
    const std::string text =
        R"({"version": 1, "values": {"SoftCurrencyAmount": {"type": "float", "value": -5e9}, )"
        R"("HardCurrencyAmount": {"type": "float", "value": 3}}})";
    std::ofstream(file) << text;

    const BinaryRun run = RunBinary(folder, "--verbosity 1");
    EXPECT_NE(run.err.find("damaged value under \"SoftCurrencyAmount\""), std::string::npos) << run.err;
    EXPECT_EQ(ReadText(fs::path(file.string() + ".corrupt")), text);
    // The first launch gives the start amount to the default of 0; the valid amount is kept.
    EXPECT_NE(run.out.find("soft currency 100, hard currency 3"), std::string::npos) << run.out;
    EXPECT_NE(ReadText(file).find("100.0"), std::string::npos) << ReadText(file);
}

TEST_F(SaveSafetyTest, AFolderOrAFifoInPlaceOfASaveFileIsMovedAsideAndTheGameGoesOn) {
    const char* files[] = {"Saves/CrossLevel/Currencies.save", "SaveFile.save", kCrossLevelDefault,
                           "Saves/Level1/LevelDefault.save"};
    Platform::Log::Quiet(true);
    int n = 0;
    for (const char* file : files) {
        for (const bool fifo : {false, true}) {
            SCOPED_TRACE(std::string(file) + (fifo ? " (FIFO)" : " (folder)"));
            const fs::path folder = Folder("obstacle" + std::to_string(n++));
            const fs::path path = folder / file;
            fs::create_directories(path.parent_path());
            if (fifo) {
                // Opening a FIFO for reading normally blocks until a writer appears, so a game
                // that simply opened this path would hang instead of failing.
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            } else {
                // The inner folder marks the obstacle, so the check below can tell that it was
                // moved with its contents and not replaced by an empty one.
                fs::create_directories(path / "kept");
            }
            Platform::Log::ResetCounters();

            std::unique_ptr<HeadlessGame> game;
            ASSERT_NO_THROW(game = Booted(folder));
            ASSERT_NE(game->level(), nullptr);
            EXPECT_GE(Platform::Log::errorCount(), 1);
            game->Run(0.5);
            game->Quit();
            EXPECT_EQ(game->lostSaves(), std::vector<std::string>{});
            game.reset();
            fs::path aside = path;
            // += appends to the file name itself, whereas /= would have made ".corrupt" a child of
            // the path.
            aside += ".corrupt";
            EXPECT_EQ(fs::is_fifo(aside), fifo);
            // For a FIFO, the path below it cannot exist, and exists() answers false there without
            // throwing.
            EXPECT_EQ(fs::exists(aside / "kept"), !fifo);
            EXPECT_TRUE(fs::is_regular_file(path)) << "a save file in its place again";
        }
    }
}

TEST_F(SaveSafetyTest, AStoreThatFailsMakesTheRunExitNonZeroNamingTheFile) {
    const fs::path folder = Folder("blocked");
    fs::create_directories(folder / "Saves");
    // A regular file with the folder's name means nothing can be created beneath it, so the stores
    // under Saves/CrossLevel fail, even for root.
    std::ofstream(folder / "Saves/CrossLevel") << "a file where the folder must be";
    const BinaryRun run = RunBinary(folder);
    EXPECT_EQ(run.status, 1) << "a lost save outweighs the cap";
    EXPECT_NE(run.err.find("saves were lost"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Saves/CrossLevel/Currencies.save"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("saves flushed"), std::string::npos);
}

TEST_F(SaveSafetyTest, AReadOnlyDataFolderMakesTheRunExitNonZero) {
    const fs::path folder = Folder("readonly");
    // The lock file is made while the folder is still writable. Otherwise the run could stop at
    // the lock and never reach the saves this test is about.
    std::ofstream(folder / Platform::DataFolderLock::kFileName).flush();
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Root ignores permission bits, so a real write is tried instead of trusting the mode just
    // set.
    const bool writable = std::ofstream(folder / "probe").good();
    if (writable) {
        fs::permissions(folder, fs::perms::owner_all);
        GTEST_SKIP() << "permission bits do not stop this user's writes (root); "
                        "AStoreThatFailsMakesTheRunExitNonZeroNamingTheFile covers a failing store";
    }
    const BinaryRun run = RunBinary(folder);
    // Write permission comes back before the expectations, because the files inside cannot be
    // deleted without it when the temporary folder is cleaned up.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("saves were lost"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("saves flushed"), std::string::npos);
}

TEST_F(SaveSafetyTest, ALevelAssetNestedBeyondReasonIsAClearError) {
    AssetsTesting::AssetFolder assets;
    assets.Write("LevelList", R"({"levels": ["Levels/Level1", "Levels/Level2", "Levels/Level3"]})");
    // The brackets balance, so the text is valid JSON and only its depth, far past the limit of
    // 64, can be refused.
    const std::string deep = std::string(150000, '[') + std::string(150000, ']');
    for (int i = 1; i <= 3; ++i) {
        const std::string id = "Level" + std::to_string(i);
        // Only Level2 gets the deep value and the other two get null, so the error has to single
        // out the right asset among three.
        assets.Write("Levels/" + id, R"({"id": ")" + id +
                                         R"(", "name": "Level", "startAmount": 10, "levelTemplate": ")" + id +
                                         R"(", "waves": )" + (i == 2 ? deep : "null") + "}");
    }
    // A try block is used because the message is examined too. An exception of another type is not
    // caught here, and GoogleTest reports it as a failure.
    try {
        MakeGame();
        ADD_FAILURE() << "the nesting went unnoticed";
    } catch (const Platform::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Levels/Level2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("nested deeper than 64 levels"), std::string::npos) << e.what();
    }
}

}  // namespace
