/*
 * Checks when save properties reach the disk while an engine runs. A set goes into the in-memory
 * copy of its file, where later reads find it, and the file is written at the end of a frame, on
 * pause, or on quit. Written looks at the disk without flushing, so a test can tell a pending
 * value from a stored one. The later tests cover a level reload, which turns the deleted folder's
 * properties inert, and damaged or blocked files, which are moved aside before anything overwrites
 * them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CoreSdk/Core/Saves/SaveFixture.h"
#include "CoreSdk/Core/Saves/SaveManager.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"

using Marvek::Core::Saves::SaveManager;
using Marvek::Core::Saves::SavesStorage;
using Marvek::Core::Saves::TheSaveProperty;
using Marvek::Core::Utilities::SavePaths;
using Platform::SaveFiles;

namespace {

// Save properties in a running engine, whose frames drive the save writer.
class SaveWritesTest : public SavesTesting::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        // The base class has just set the data path; it is cleared so that the engine sets it from
        // its own settings.
        SaveFiles::dataPath({});
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{.persistentDataPath = dir});
    }
    void TearDown() override {
        // The engine goes while the folder and the data path still exist; the base class removes
        // both afterwards.
        engine.reset();
        // Undoes the silencing of tests that provoke errors, so that later tests log as usual.
        Platform::Log::Quiet(false);
        SaveFolderTest::TearDown();
    }

    // The disk as it stands, without letting pending writes through.
    template <class T>
    T Written(const std::string& key, const std::string& file, const T& missing) const {
        // Unlike Disk, this leaves pending writes pending, and -1 as the missing value marks a key
        // that has not been written.
        return SaveFiles::LoadDirect<T>(key, missing, file);
    }
    // Reads the raw bytes, so that a file kept aside can be compared with the original text
    // exactly; a file that cannot be opened gives an empty string.
    std::string Text(const std::string& file) const {
        std::ifstream in(dir / file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<Platform::Engine> engine;
};

TEST_F(SaveWritesTest, EveryReadSeesASetBeforeTheFrameEndWritesIt) {
    const std::string file = SavePaths::crossLevelFolder() + "Currencies.save";
    // Stored before any property touches the file, this key has no property yet and shows whether
    // the frame-end write keeps what it did not set.
    SaveFiles::SaveDirect("HardCurrencyAmount", 2.f, file);
    TheSaveProperty<float> soft("SoftCurrencyAmount", file, 0.f);
    soft.value(12.5f);
    EXPECT_EQ(Written("SoftCurrencyAmount", file, -1.f), -1.f) << "not written during the frame";

    // Building a property reads the file from disk again, where the soft amount is still absent;
    // the pending 12.5 must survive that.
    TheSaveProperty<float> again("SoftCurrencyAmount", file, 0.f);  // re-primes the file
    EXPECT_EQ(again.value(), 12.5f) << "a property built later";
    soft.Load();
    EXPECT_EQ(soft.value(), 12.5f) << "a read afresh from the copy";
    EXPECT_EQ(SaveFiles::Load("SoftCurrencyAmount", 0.f, file), 12.5f) << "the save files";
    TheSaveProperty<float> hard("HardCurrencyAmount", file, 0.f);
    EXPECT_EQ(hard.value(), 2.f);

    engine->Step();
    EXPECT_EQ(Written("SoftCurrencyAmount", file, -1.f), 12.5f);
    EXPECT_EQ(Written("HardCurrencyAmount", file, -1.f), 2.f) << "the file's other keys are kept";
}

TEST_F(SaveWritesTest, AFileSetManyTimesInAFrameIsWrittenOnce) {
    const std::string file = SavePaths::crossLevelDefaultFile();
    TheSaveProperty<int> levelIndex("LevelIndex", file, 0);
    TheSaveProperty<bool> cheat("CheatPanelOpened", file, false);
    TheSaveProperty<int> other("Draws_Count", SavePaths::gameDefaultFile(), 0);
    const auto before = SaveFiles::writeCount();
    for (int i = 1; i <= 50; ++i) {
        levelIndex.value(i);
        cheat.value(i % 2 == 0);
    }
    // A third property, but in a second file.
    other.value(1);
    EXPECT_EQ(SaveFiles::writeCount(), before);
    engine->Step();
    // 101 sets have touched three properties in two files, which makes one write per file. The
    // last pass, i = 50, leaves LevelIndex at 50 and the flag true, as 50 is even.
    EXPECT_EQ(SaveFiles::writeCount() - before, 2u);
    EXPECT_EQ(Written("LevelIndex", file, -1), 50);
    EXPECT_EQ(Written("CheatPanelOpened", file, false), true);
    EXPECT_EQ(Written("Draws_Count", SavePaths::gameDefaultFile(), -1), 1);
}

// A set writes a number in place where the last one went; whatever reshapes the copy in between
// must not leave it writing into the old shape.
TEST_F(SaveWritesTest, RepeatedSetsFollowTheCopyThroughRePrimesDeletesAndDrops) {
    const std::string file = SavePaths::gameDefaultFile();
    TheSaveProperty<int> draws("Draws_Count", file, 0);
    // Gives the property a place in the copy, which the steps below then move, delete or drop.
    draws.value(1);
    engine->Step();
    SaveFiles::SaveDirect("Other", 5, file);       // behind the copy
    TheSaveProperty<int> later("Other", file, 0);  // re-primes the copy from disk
    // The copy was just rebuilt from disk with a new key in it; writing to the remembered old
    // place could lose this 2 or damage Other.
    draws.value(2);
    EXPECT_EQ(later.value(), 5);
    EXPECT_EQ(Disk("Draws_Count", file, -1), 2);
    EXPECT_EQ(Disk("Other", file, -1), 5);

    // The key's entry is gone, so the next set has to create it again instead of reusing its old
    // place.
    SaveFiles::DeleteKey("Draws_Count", file);
    draws.value(3);
    EXPECT_EQ(SaveFiles::Load("Draws_Count", 0, file), 3);
    // With the copy itself gone, the set must read the file back first, or Other would vanish from
    // the rewritten file.
    SaveFiles::Drop(file);
    draws.value(4);
    EXPECT_EQ(Disk("Draws_Count", file, -1), 4);
    EXPECT_EQ(Disk("Other", file, -1), 5);
}

TEST_F(SaveWritesTest, AReloadDropsPendingWritesIntoTheDeletedFolderAndWritesTheRestFirst) {
    TheSaveProperty<float> tower("Damage", SavePaths::GetLevelFile("Level1", "TowerDamage"), 0.f);
    TheSaveProperty<float> soft("SoftCurrencyAmount", SavePaths::crossLevelFolder() + "Currencies.save", 0.f);
    // No frame has run, so both values are still pending when the reload starts.
    tower.value(10.f);
    soft.value(40.f);

    // The reload, as the reload button runs it.
    SaveFiles::DeleteFolder(SavePaths::GetLevelFolder("Level1"));
    SavesStorage::ClearCash();
    // Written does not flush, so finding 40 here proves that the reload itself wrote the shared
    // file.
    EXPECT_EQ(Written("SoftCurrencyAmount", SavePaths::crossLevelFolder() + "Currencies.save", -1.f), 40.f);
    // A late set by the old level: tower is inert by now, so neither the ten frames nor the
    // engine's shutdown may write it.
    tower.value(20.f);
    engine->StepFrames(10);
    engine.reset();
    EXPECT_FALSE(std::filesystem::exists(dir / "Saves/Level1")) << "never re-created";
}

TEST_F(SaveWritesTest, QuitAndPauseWriteEverythingPending) {
    Platform::SceneObject::Create("saves").AddComponent<SaveManager>();
    TheSaveProperty<int> levelIndex("LevelIndex", SavePaths::crossLevelDefaultFile(), 0);
    TheSaveProperty<int> wave("CurrentWave", SavePaths::GetLevelDefaultFile("Level1"), 0);
    TheSaveProperty<float> soft("SoftCurrencyAmount", SavePaths::crossLevelFolder() + "Currencies.save", 0.f);
    // Without auto-store a set schedules no write, so this value depends on SaveManager storing
    // the registry.
    soft.SetAutoStore(false);
    levelIndex.value(0);
    // Gets a first write of LevelIndex done, so that the next set comes too soon after it to be
    // due at once.
    engine->Step();

    levelIndex.value(1);  // written a moment ago: due only 50 ms later
    wave.value(2);
    soft.value(3.f);  // stored only by the registry's flush
    // No frame runs between the sets and the pause, so these values can only have been written by
    // the pause.
    engine->SendApplicationPause(true);
    EXPECT_EQ(Written("LevelIndex", SavePaths::crossLevelDefaultFile(), -1), 1);
    EXPECT_EQ(Written("CurrentWave", SavePaths::GetLevelDefaultFile("Level1"), -1), 2);
    EXPECT_EQ(Written("SoftCurrencyAmount", SavePaths::crossLevelFolder() + "Currencies.save", -1.f), 3.f);

    levelIndex.value(4);
    wave.value(5);
    // Quit is checked separately with new values, since the pause has already emptied the queue
    // once.
    engine->SendApplicationQuit();
    EXPECT_EQ(Written("LevelIndex", SavePaths::crossLevelDefaultFile(), -1), 4);
    EXPECT_EQ(Written("CurrentWave", SavePaths::GetLevelDefaultFile("Level1"), -1), 5);
    EXPECT_EQ(SaveFiles::pendingCount(), 0u);
}

// A root prepared in advance builds its properties for its level before the running level is
// reloaded: only the deleted folder's properties go inert.
TEST_F(SaveWritesTest, OnlyPropertiesOfTheDeletedFolderGoInert) {
    TheSaveProperty<int> old("CurrentWave", SavePaths::GetLevelDefaultFile("Level1"), 0);
    TheSaveProperty<int> prepared("CurrentWave", SavePaths::GetLevelDefaultFile("Level2"), 0);
    // "Level10" begins with "Level1", so a comparison of bare name prefixes would wrongly catch
    // it.
    TheSaveProperty<int> sibling("CurrentWave", SavePaths::GetLevelDefaultFile("Level10"), 0);
    SaveFiles::DeleteFolder(SavePaths::GetLevelFolder("Level1"));
    SavesStorage::ClearCash();
    EXPECT_TRUE(old.inert());
    EXPECT_FALSE(prepared.inert());
    EXPECT_FALSE(sibling.inert()) << "a folder whose name only starts the same";

    prepared.value(3);
    // The inert property still accepts the set, but the value must not bring the folder back.
    old.value(9);
    engine->Step();
    EXPECT_EQ(Written("CurrentWave", SavePaths::GetLevelDefaultFile("Level2"), -1), 3);
    EXPECT_FALSE(std::filesystem::exists(dir / "Saves/Level1"));

    // Being inert belongs to the old property, not to the path: a property built on the same path
    // after the deletion works, while old stays inert.
    TheSaveProperty<int> fresh("CurrentWave", SavePaths::GetLevelDefaultFile("Level1"), 0);
    fresh.value(1);
    engine->Step();
    EXPECT_EQ(Written("CurrentWave", SavePaths::GetLevelDefaultFile("Level1"), -1), 1)
        << "built after: it writes";
    EXPECT_TRUE(old.inert());
}

TEST_F(SaveWritesTest, ADamagedValueIsKeptAsideBeforeTheFlushOverwritesItAndReadsAsItsDefault) {
    const std::string file = SavePaths::crossLevelDefaultFile();
    // 1.5 is no valid int, so LevelIndex counts as damaged, while Renovate_Level beside it is
    // intact and must survive.
    const std::string text =
        R"({"version": 1, "values": {"LevelIndex": {"type": "int", "value": 1.5}, "Renovate_Level": {"type": "int", "value": 4}}})";
    std::filesystem::create_directories((dir / file).parent_path());
    std::ofstream(dir / file) << text;
    Platform::Log::Quiet(true);
    Platform::Log::ResetCounters();
    Platform::SceneObject::Create("saves").AddComponent<SaveManager>();

    TheSaveProperty<int> levelIndex("LevelIndex", file, 0);
    EXPECT_EQ(levelIndex.value(), 0);
    // A second property reads the same damaged key, which must not raise a second error.
    TheSaveProperty<int>("LevelIndex", file, 0).value();
    EXPECT_EQ(Platform::Log::errorCount(), 1) << "reported once";
    // Sets the default it just read, so that the quit has a value to write over the damaged one.
    levelIndex.value(levelIndex.value());
    engine->SendApplicationQuit();
    EXPECT_EQ(Written("LevelIndex", file, -1), 0);
    EXPECT_EQ(Written("Renovate_Level", file, -1), 4);
    // The file kept aside holds the original text unchanged, including the 1.5 that the save file
    // has now lost.
    EXPECT_EQ(Text(file + ".corrupt"), text);
}

TEST_F(SaveWritesTest, ASetOverADamagedValueNeverReadKeepsTheOriginalAsideFirst) {
    const std::string file = SavePaths::crossLevelDefaultFile();
    // The stored type is string where the property expects an int; this time no read comes before
    // the set to discover it.
    const std::string text =
        R"({"version": 1, "values": {"LevelIndex": {"type": "string", "value": "two"}}})";
    std::filesystem::create_directories((dir / file).parent_path());
    std::ofstream(dir / file) << text;
    Platform::Log::Quiet(true);
    Platform::Log::ResetCounters();

    TheSaveProperty<int> levelIndex("LevelIndex", file, 0);
    levelIndex.value(2);
    // The second set must not move the file aside or report again: one error, and only the last
    // value, 3, is stored.
    levelIndex.value(3);
    engine->Step();
    EXPECT_EQ(Platform::Log::errorCount(), 1);
    EXPECT_EQ(Written("LevelIndex", file, -1), 3);
    EXPECT_EQ(Text(file + ".corrupt"), text);
}

TEST_F(SaveWritesTest, AFolderOrAFifoInAPropertysFilesPlaceIsMovedAside) {
    const std::string folderInPlace = SavePaths::crossLevelFolder() + "Currencies.save";
    const std::string fifoInPlace = SaveFiles::defaultFile();
    std::filesystem::create_directories(dir / folderInPlace / "inside");
    // Opening a fifo to read can block until a writer appears, so a plain load here could hang.
    // ASSERT stops the test if the fifo was not made, as the rest would prove nothing.
    ASSERT_EQ(::mkfifo((dir / fifoInPlace).c_str(), 0644), 0);
    Platform::Log::Quiet(true);
    Platform::Log::ResetCounters();

    TheSaveProperty<float> soft("SoftCurrencyAmount", folderInPlace, 5.f);
    TheSaveProperty<int> plain("Plain", 1);
    EXPECT_EQ(soft.value(), 5.f);
    EXPECT_EQ(plain.value(), 1);
    // One error for each of the two blocked paths, and both properties fall back to their
    // defaults.
    EXPECT_EQ(Platform::Log::errorCount(), 2);
    soft.value(6.f);
    plain.value(2);
    engine->Step();
    EXPECT_EQ(Written("SoftCurrencyAmount", folderInPlace, 0.f), 6.f);
    EXPECT_EQ(Written("Plain", fifoInPlace, 0), 2);
    // The folder is moved with its contents, not emptied or deleted.
    EXPECT_TRUE(std::filesystem::exists(dir / (folderInPlace + ".corrupt") / "inside"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / (fifoInPlace + ".corrupt")));
}

}  // namespace
