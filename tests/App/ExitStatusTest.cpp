// The built game as a user runs it: what its exit status, its messages and the files it leaves say
// about data folders spelled in other ways, links in place of save files, data assets that break
// a rule and errors that lost nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "App/GameFixture.h"
#include "App/GameRun.h"
#include "Platform/Saves/DataFolderLock.h"

using namespace AppTesting;
namespace fs = std::filesystem;

namespace {

// Relative to a data folder, so it is joined to whichever folder a test plays in.
constexpr const char* kCurrencies = "Saves/CrossLevel/Currencies.save";

// The fixture's own folder is the parent of the data folders, the assets copy and the links, which
// lets the tests name them by short relative paths.
class ExitStatusTest : public GameTest {
protected:
    // The built game, started in `cwd` with `options`, playing one level unless told otherwise.
    BinaryRun Run(const fs::path& cwd, const std::string& options) const {
        // The fixed seed and the single level make the payouts repeatable; the exact amount in the
        // link test rests on that. A relative `--data` is resolved against `cwd`.
        return RunGame("--levels 1 --seed 1 " + options, data.path(), cwd);
    }
    // Calling it again for an existing folder is no error and leaves the contents alone.
    fs::path Folder(const std::string& name) const {
        fs::create_directories(data.path() / name);
        return data.path() / name;
    }
    // The shipped assets copied beside the data folders, `file` changed by `change`; a level
    // config given another id takes its shop data along.
    fs::path AssetsWith(const std::string& file, const std::function<void(nlohmann::json&)>& change) const {
        const fs::path assets = Folder("assets");
        // Without an overwrite option the copy throws when a file is already there, so `assets`
        // must be removed before a second call in the same test.
        fs::copy(SHOPLANES_ASSETS_DIR, assets, fs::copy_options::recursive);
        const fs::path path = assets / (file + ".json");
        nlohmann::json j = nlohmann::json::parse(ReadText(path));
        // Kept so that the id can be compared after `change` has altered `j` in place.
        const nlohmann::json before = j;
        change(j);
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // hand before the game is started.
        std::ofstream(path) << j.dump(2);
        // Shop data is found under the level's id. When Level1 becomes `data.lock`,
        // Shop/Level1.json is copied to Shop/data.lock.json, so that a missing shop file is not
        // what fails the boot.
        if (file.starts_with("Levels/") && j.value("id", "") != before.value("id", "")) {
            fs::copy_file(assets / ("Shop/" + before.value("id", "") + ".json"),
                          assets / ("Shop/" + j.value("id", "") + ".json"));
        }
        return assets;
    }
};

TEST_F(ExitStatusTest, TheDataFolderSpelledDotStoresItsTopLevelFilesAndTheRunSucceeds) {
    const fs::path play = Folder("play");
    // Started inside `play`, so the dot stands for that folder.
    const BinaryRun run = Run(play, "--data .");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("level 1 \"Level 1\": victory"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("saves flushed"), std::string::npos);
    // Two files directly in the folder and one two levels down, so both depths are covered.
    for (const char* file : {"SaveFile.save", "Level1", kCurrencies})
        EXPECT_TRUE(fs::is_regular_file(play / file)) << file;
}

TEST_F(ExitStatusTest, EverySpellingOfOneFolderTakesTheSameLock) {
    const fs::path folder = Folder("game");
    // Has to exist, because the system walks through it to resolve `other/../game`.
    Folder("other");
    // The target is relative to the link's own folder, so it means the `game` folder beside it.
    fs::create_directory_symlink("game", data.path() / "link");
    // This game lives in the test process and holds the lock while the spellings are tried.
    auto first = Booted(folder);
    for (const char* spelling : {"game/.", "game/", "./game", "other/../game", "link", "link/"}) {
        SCOPED_TRACE(spelling);
        const BinaryRun second = Run(data.path(), std::string("--data '") + spelling + "'");
        EXPECT_EQ(second.status, 1);
        EXPECT_NE(second.err.find("in use by another running game"), std::string::npos) << second.err;
        // The lock also refuses a second game within the same process, not just one in another
        // process.
        EXPECT_THROW(MakeGame(data.path() / spelling), Platform::DataFolderInUse);
    }
    // Destroying the first game gives up the lock; the run below uses a spelling that was refused
    // a moment ago.
    first.reset();
    const BinaryRun later = Run(data.path(), "--data link/");
    EXPECT_EQ(later.status, 0) << later.err;
    EXPECT_TRUE(fs::is_regular_file(folder / kCurrencies)) << "the link's folder holds the files";
}

TEST_F(ExitStatusTest, ALinkInPlaceOfASaveFileStaysAndItsTargetKeepsTheSaves) {
    const fs::path folder = Folder("linked");
    Folder("cloud");
    WriteDisk<float>("HardCurrencyAmount", "cloud/Currencies.save", 7.f);
    fs::create_directories(folder / "Saves/CrossLevel");
    // Resolved from the link's folder: three steps up from linked/Saves/CrossLevel lead to the
    // folder that holds `cloud`.
    fs::create_symlink("../../../cloud/Currencies.save", folder / kCurrencies);

    const BinaryRun run = Run(data.path(), "--data linked");
    EXPECT_EQ(run.status, 0) << run.err;
    // is_symlink looks at the entry itself. A save that replaced the entry by a new regular file
    // would fail here even with the right amounts in it.
    EXPECT_TRUE(fs::is_symlink(folder / kCurrencies)) << "the link was cut";
    // The draw's 5 is spent, not earned: 7 + 10 - 5 = 12.
    EXPECT_FLOAT_EQ(Disk<float>("HardCurrencyAmount", "cloud/Currencies.save", 0.f), 12.f)
        << "the 7 read through the link, the victory's 10 and a draw's 5 paid, stored in the target";
    // The test stored no soft currency, so a positive amount in the target was written by the run.
    EXPECT_GT(Disk<float>("SoftCurrencyAmount", "cloud/Currencies.save", 0.f), 0.f);
}

TEST_F(ExitStatusTest, AMalformedOrMisplacedDataAssetFailsTheBootNamingIt) {
    // A level's id is also the name of a file at the top of the data folder, so it can clash with
    // what lies there. `SAVES` differs from the real `Saves` in case alone and is expected to be
    // refused too.
    const struct {
        const char* why;
        const char* file;
        std::function<void(nlohmann::json&)> change;
        const char* message;
    } cases[] = {
        {"talent draw chances that are no number", "Talents/TalentDropChances",
         [](nlohmann::json& j) { j["_chances"][1]["chance"] = "rarely"; }, "Talents/TalentDropChances.json"},
        {"a level id that names the data folder's lock", "Levels/Level1",
         [](nlohmann::json& j) { j["id"] = "data.lock"; }, "level 'data.lock'"},
        {"a level id that names the save folder", "Levels/Level2",
         [](nlohmann::json& j) { j["id"] = "SAVES"; }, "level 'SAVES'"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // AssetsWith copies into this same folder and would throw on the files of the previous
        // case.
        fs::remove_all(data.path() / "assets");
        const fs::path assets = AssetsWith(c.file, c.change);
        // A new data folder for each case, boot0 to boot2, so the check that no `Saves` exists
        // cannot be upset by an earlier run.
        const fs::path folder = Folder("boot" + std::to_string(n++));
        const BinaryRun run =
            Run(data.path(), "--data '" + folder.string() + "' --assets '" + assets.string() + "'");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("saves flushed"), std::string::npos);
        EXPECT_FALSE(fs::exists(folder / "Saves")) << "refused before any save was touched";
    }
}

// Tells two outcomes apart: status 4 when errors were logged but all data was kept, and status 1
// when something could not be stored. In the first run the saves are still flushed, in the second
// that line must be missing.
TEST_F(ExitStatusTest, ErrorsThatLostNothingExitFourAndLostSavesExitOne) {
    // A damaged value: kept aside and reported, the run goes on and loses nothing.
    const fs::path damaged = Folder("damaged");
    fs::create_directories(damaged / "Saves/CrossLevel");
    // 1.5 does not fit the declared type int, although the file itself is well-formed JSON.
    std::ofstream(damaged / "Saves/CrossLevel/Default.save")
        << R"({"version": 1, "values": {"LevelIndex": {"type": "int", "value": 1.5}}})";
    const BinaryRun kept = Run(data.path(), "--data damaged");
    EXPECT_EQ(kept.status, 4) << kept.err;
    EXPECT_NE(kept.out.find("saves flushed"), std::string::npos);
    EXPECT_NE(kept.err.find("\"LevelIndex\""), std::string::npos) << kept.err;
    EXPECT_NE(kept.err.find("error(s) logged that lost no data"), std::string::npos) << kept.err;
    EXPECT_TRUE(fs::exists(damaged / "Saves/CrossLevel/Default.save.corrupt"));

    // The analytics history cannot be stored: its events are lost, and the file is named.
    const fs::path blocked = Folder("blocked");
    fs::create_directories(blocked / "Saves");
    // A regular file named `App` keeps a folder of that name from being made, so Analytics.save
    // has nowhere to go.
    std::ofstream(blocked / "Saves/App") << "a file where the folder must be";
    const BinaryRun lost = Run(data.path(), "--data blocked");
    EXPECT_EQ(lost.status, 1) << lost.err;
    // The message is expected to hold the resolved absolute path although the option was the
    // relative `blocked`, hence the canonical form here.
    EXPECT_NE(
        lost.err.find("saves were lost: \"" + (fs::canonical(blocked) / "Saves/App/Analytics.save").string()),
        std::string::npos)
        << lost.err;
    EXPECT_EQ(lost.out.find("saves flushed"), std::string::npos);
}

}  // namespace
