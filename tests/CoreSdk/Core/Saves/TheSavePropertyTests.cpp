/*
 * Checks one save property's life: the first read loads it, a set stores it and then notifies its
 * handlers, and the registry flushes what has been read or set. The file's in-memory copy sits
 * between property and disk, so many tests change the disk behind that copy or drop it, then check
 * that no other key is lost. Further tests cover flush order, inert properties after a level
 * reload, values that cannot be saved, and SaveData, which wraps a property around a record. Disk
 * flushes before reading, so these tests do not depend on when a write happens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Saves/SaveData.h"
#include "CoreSdk/Core/Saves/SaveFixture.h"
#include "CoreSdk/Core/Saves/SaveManager.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

using Marvek::Core::Saves::SaveData;
using Marvek::Core::Saves::SaveManager;
using Marvek::Core::Saves::SavesStorage;
using Marvek::Core::Saves::TheSaveProperty;
using Marvek::Core::Utilities::SavePaths;
using Platform::SaveFiles;
using Strings = std::vector<std::string>;

namespace {

// A record for the SaveData test; the equality operator is there for the expectations.
struct Sound {
    float musicVolume = 1.f;
    float soundsVolume = 1.f;
    bool operator==(const Sound&) const = default;
};
// Generates the JSON conversions the save files need to store the record; a new field must be
// listed here or it is not saved.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Sound, musicVolume, soundsVolume)

class SavePropertyTest : public SavesTesting::SaveFolderTest {};

}  // namespace

TEST_F(SavePropertyTest, FirstReadLoadsAndNeverWritesEverySetStoresBeforeItDispatches) {
    const std::string file = SavePaths::appDefaultFile();
    TheSaveProperty<bool> haptic("HapticEnabled", file, true);
    EXPECT_TRUE(haptic.value());
    EXPECT_FALSE(OnDisk(file)) << "a default stays unwritten";

    std::vector<bool> seenOnDisk;
    // The missing value is the opposite of v, so a key not yet written makes the comparison false
    // instead of passing by chance.
    haptic.changed.On([&](bool v) { seenOnDisk.push_back(Disk("HapticEnabled", file, !v) == v); });
    haptic.value(false);
    EXPECT_EQ(Disk("HapticEnabled", file, true), false);
    EXPECT_EQ(seenOnDisk, std::vector<bool>{true}) << "handlers of changed see the file already written";

    // Setting the value it holds writes the file and dispatches again.
    RemoveFromDisk(file);
    // An equal value is not skipped: the deleted file comes back and the handler runs a second
    // time.
    haptic.value(false);
    EXPECT_TRUE(OnDisk(file));
    EXPECT_EQ(seenOnDisk.size(), 2u);

    // Later reads do not look at the file again.
    SaveFiles::Save("HapticEnabled", true, file);
    EXPECT_FALSE(haptic.value());
    haptic.Load();
    EXPECT_TRUE(haptic.value()) << "Load reads the copy again";
}

TEST_F(SavePropertyTest, ASetRewritesTheWholeFileWithEveryKey) {
    const std::string file = SavePaths::crossLevelDefaultFile();
    // Put on disk before the properties exist, so the copy they load already contains it.
    SaveFiles::SaveDirect("Renovate_Level", 2, file);
    TheSaveProperty<int> levelIndex("LevelIndex", file, 0);
    TheSaveProperty<bool> cheat("CheatPanelOpened", file, false);

    levelIndex.value(5);
    EXPECT_EQ(Disk("LevelIndex", file, -1), 5);
    EXPECT_EQ(Disk("Renovate_Level", file, -1), 2) << "a key of the file that no property holds is kept";
    // cheat was neither read nor set, so its default must not appear in the file as if the player
    // had chosen it.
    EXPECT_FALSE(DiskHas("CheatPanelOpened", file)) << "an unread property writes nothing";

    cheat.value(true);
    EXPECT_EQ(Disk("LevelIndex", file, -1), 5);
    EXPECT_EQ(Disk("CheatPanelOpened", file, false), true);
}

TEST_F(SavePropertyTest, APropertyNeverReadNorSetLeavesTheStoredValue) {
    const std::string file = SavePaths::gameFolder() + "Talents.save";
    SaveFiles::SaveDirect("talent_a", 3, file);
    TheSaveProperty<int> count("talent_a", file, 0);
    TheSaveProperty<int> other("talent_b", file, 0);
    other.value(1);  // the file is rewritten from its copy

    // An unread property does not know the stored 3, so each of these calls must skip it; writing
    // its default here would replace 3 with 0.
    count.Save();
    count.Store();
    count.Dispose();
    SavesStorage::Store();
    EXPECT_EQ(Disk("talent_a", file, -1), 3);
    // The first real read comes only now, after Dispose, and still loads the stored value.
    EXPECT_EQ(count.value(), 3);
}

TEST_F(SavePropertyTest, AListChangedInPlaceReachesTheFileOnlyThroughSave) {
    const std::string file = SavePaths::GetLevelFile("Level01", "Perks.save");
    TheSaveProperty<Strings> perks("Perks", file, {});
    // value() hands out the list itself, so the push changes the property but neither the copy nor
    // the file hears of it.
    perks.value().push_back("speed");
    EXPECT_FALSE(OnDisk(file));
    perks.Save();
    EXPECT_EQ(Disk("Perks", file, Strings{}), Strings{"speed"});

    // The copy holds its own list from the last Save, so it still has one entry while the property
    // has two.
    perks.value().push_back("damage");
    EXPECT_EQ(SaveFiles::Load("Perks", Strings{}, file), Strings{"speed"}) << "the copy keeps its snapshot";
    perks.Save();
    EXPECT_EQ(Disk("Perks", file, Strings{}), (Strings{"speed", "damage"}));
}

TEST_F(SavePropertyTest, AStoreAfterADroppedCopyPrimesTheFileFirst) {
    const std::string file = SavePaths::crossLevelFolder() + "Currencies.save";
    TheSaveProperty<float> soft("SoftCurrencyAmount", file, 0.f);
    // SetAutoStore returns the property, so the set can follow in the same statement; it leaves
    // the value waiting for a Store.
    soft.SetAutoStore(false).value(12.5f);
    EXPECT_FALSE(soft.autoSave());
    EXPECT_FALSE(OnDisk(file)) << "without auto-store a set stays in the copy";

    SaveFiles::SaveDirect("HardCurrencyAmount", 2.f, file);  // another writer
    // Drops the copy while 12.5 is still unstored; the property itself has to keep it.
    soft.ClearCash();
    EXPECT_FALSE(SaveFiles::HasCopy(file));
    // The copy must be read from disk again before it is written, or the other writer's 2 would be
    // lost.
    soft.Store();
    EXPECT_EQ(Disk("SoftCurrencyAmount", file, 0.f), 12.5f);
    EXPECT_EQ(Disk("HardCurrencyAmount", file, 0.f), 2.f) << "the dropped copy was primed from disk";
    soft.Store();  // nothing pending
}

TEST_F(SavePropertyTest, ClearCashForgetsPropertiesHeldOnesStillWorkAndKeepTheFilesOtherKeys) {
    const std::string file = SavePaths::crossLevelDefaultFile();
    SaveFiles::SaveDirect("LevelIndex", 2, file);
    SaveFiles::SaveDirect("CheatPanelOpened", true, file);
    SaveFiles::SaveDirect("Renovate_Level", 4, file);
    TheSaveProperty<int> levelIndex("LevelIndex", file, 0);
    TheSaveProperty<int> renovate("Renovate_Level", file, 0);
    // Only levelIndex is read; renovate stays unread, which decides below which value each of them
    // shows.
    EXPECT_EQ(levelIndex.value(), 2);
    EXPECT_EQ(SavesStorage::count(), 2u);

    // The copy still holds 4, so a later read that gives 9 must have come from disk.
    SaveFiles::SaveDirect("Renovate_Level", 9, file);  // changed on disk behind the copy
    SavesStorage::ClearCash();
    EXPECT_EQ(SavesStorage::count(), 0u);
    EXPECT_FALSE(SaveFiles::HasCopy(file));
    EXPECT_FALSE(levelIndex.inert()) << "a shared file's property keeps working";

    EXPECT_EQ(levelIndex.value(), 2) << "a read property keeps its value";
    EXPECT_EQ(renovate.value(), 9) << "an unread one reads the disk, not an empty copy";
    // This set works on a freshly loaded copy, so the 9 and the flag stay in the file beside the
    // new 3.
    levelIndex.value(3);
    EXPECT_EQ(Disk("LevelIndex", file, -1), 3);
    EXPECT_EQ(Disk("Renovate_Level", file, -1), 9);
    EXPECT_EQ(Disk("CheatPanelOpened", file, false), true);

    RemoveFromDisk(file);
    // The held properties left the registry at ClearCash, so this flush has nothing to write.
    SavesStorage::Store();
    EXPECT_FALSE(OnDisk(file)) << "forgotten properties are not flushed";
}

TEST_F(SavePropertyTest, TheFlushWalksTheRegistryInRegistrationOrder) {
    const std::string file = SavePaths::crossLevelDefaultFile();
    const std::string key = "Tutorial_intro_completed";
    for (const bool writerFirst : {true, false}) {
        // Each round starts with an empty registry, no copies and no file, so the first round
        // cannot influence the second.
        SavesStorage::ClearCash();
        SaveFiles::DropAll();
        RemoveFromDisk(file);
        // An optional lets each property be built, and thereby registered, at a chosen moment.
        std::optional<TheSaveProperty<bool>> first;
        std::optional<TheSaveProperty<bool>> second;
        first.emplace(key, file, false);
        {
            // Registered between the two and destroyed before the flush, so the walk has to pass
            // over a dead entry.
            TheSaveProperty<bool> gone("Gone", file, false);
            gone.value(true);
        }  // destroyed: its entry is skipped
        second.emplace(key, file, false);
        TheSaveProperty<bool>& writer = writerFirst ? *first : *second;
        TheSaveProperty<bool>& stale = writerFirst ? *second : *first;
        // The read matters: an unread property is not flushed, and the stale false could not then
        // compete with the writer's true.
        EXPECT_FALSE(stale.value());
        writer.value(true);
        // Both properties write the same key. With the writer first, its true is overwritten by
        // the stale false; with the writer last, true remains.
        SavesStorage::Store();
        // The one registered last leaves its value.
        EXPECT_EQ(Disk(key, file, false), !writerFirst) << (writerFirst ? "writer first" : "writer last");
    }
}

TEST_F(SavePropertyTest, SaveManagerFlushesOnGoingToTheBackgroundAndOnQuit) {
    // The engine sets the data path from its own settings, so the fixture's is cleared first.
    SaveFiles::dataPath({});
    Platform::Engine engine(Platform::EngineSettings{.persistentDataPath = dir});
    Platform::SceneObject::Create("saves").AddComponent<SaveManager>();
    const std::string file = SavePaths::crossLevelDefaultFile();
    SaveFiles::SaveDirect("LevelIndex", 4, file);
    TheSaveProperty<int> levelIndex("LevelIndex", file, 0);
    TheSaveProperty<int> unread("CheatPanelOpened", file, 0);
    EXPECT_EQ(levelIndex.value(), 4);

    // With the file gone, its return shows a flush; without one, nothing would write it, as no set
    // is pending.
    RemoveFromDisk(file);
    engine.SendApplicationPause(false);
    EXPECT_FALSE(OnDisk(file)) << "coming back flushes nothing";
    engine.SendApplicationPause(true);
    // The property was only read, never set, and yet the flush writes the 4 it loaded.
    EXPECT_EQ(Disk("LevelIndex", file, -1), 4);
    EXPECT_FALSE(DiskHas("CheatPanelOpened", file));

    RemoveFromDisk(file);
    engine.SendApplicationQuit();
    EXPECT_EQ(Disk("LevelIndex", file, -1), 4);
}

TEST_F(SavePropertyTest, DefaultFileFormAndAPropertyOutsideTheRegistry) {
    TheSaveProperty<int> inDefault("Plain", 1);
    EXPECT_EQ(inDefault.filePath(), "");
    inDefault.value(2);
    EXPECT_EQ(Disk("Plain", SaveFiles::defaultFile(), 0), 2);

    const std::string file = SavePaths::gameDefaultFile();
    // The third argument keeps the property out of the registry, so the count below is 1, for
    // inDefault alone.
    TheSaveProperty<int> unregistered("Draws_Count", file, false, 0);
    EXPECT_EQ(SavesStorage::count(), 1u);
    unregistered.value(3);
    EXPECT_EQ(Disk("Draws_Count", file, 0), 3) << "it still stores at every set";
}

TEST_F(SavePropertyTest, AnEmptyPathGivesAPropertyThatLivesInMemoryOnly) {
    TheSaveProperty<int> p("Anything", "", 4);
    EXPECT_TRUE(p.inert());
    EXPECT_EQ(p.value(), 4);
    int dispatched = 0;
    p.changed.On([&](int) { ++dispatched; });
    // The set still notifies handlers, although nothing is stored; Dispose and ClearCash then
    // leave the 5 in place.
    p.value(5);
    p.Dispose();
    p.ClearCash();
    EXPECT_EQ(p.value(), 5);
    EXPECT_EQ(dispatched, 1);
    EXPECT_EQ(SavesStorage::count(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(SavePropertyTest, ABadPathOrAnUnsaveableValueIsAClearErrorThatLosesNothing) {
    // A bad path fails when the property is built, not at some later write.
    EXPECT_THROW(TheSaveProperty<int>("k", "../outside.save", 0), Platform::SaveFileError);
    EXPECT_THROW(TheSaveProperty<int>("k", "/abs.save", 0), Platform::SaveFileError);

    const std::string file = SavePaths::GetLevelFile("Level01", "TowerDamage");
    SaveFiles::SaveDirect("Damage", 7.f, file);
    TheSaveProperty<float> damage("Damage", file, 0.f);
    int dispatched = 0;
    damage.changed.On([&](float) { ++dispatched; });
    // JSON has no way to write NaN. The set throws before any handler runs, and the stored 7
    // stays.
    EXPECT_THROW(damage.value(std::numeric_limits<float>::quiet_NaN()), Platform::SaveFileError);
    EXPECT_EQ(dispatched, 0);
    EXPECT_EQ(Disk("Damage", file, 0.f), 7.f);
}

// The old level keeps running for a moment after a reload deleted its folder: its late writes
// must not bring the folder back, while shared files keep being written.
TEST_F(SavePropertyTest, AfterALevelReloadTheOldLevelsPropertiesNoLongerTouchTheFiles) {
    const std::string id = "Level01";
    TheSaveProperty<float> tower("Damage", SavePaths::GetLevelFile(id, "TowerDamage"), 0.f);
    TheSaveProperty<int> wave("CurrentWave", SavePaths::GetLevelDefaultFile(id), 0);
    // Left unread until after the reload, to show what a late first read gives.
    TheSaveProperty<bool> box("box", SavePaths::GetLevelFile(id, "FirstShowBoxes.save"), false);
    TheSaveProperty<int> levelIndex("LevelIndex", SavePaths::crossLevelDefaultFile(), 0);
    // This file is named "Level01" but lies directly in the data folder, outside Saves/Level01, so
    // the reload must not touch it.
    TheSaveProperty<int> perkIndex("WavePerkIndex", id, 0);  // the file named by the bare id
    tower.value(10.f);
    wave.value(2);
    EXPECT_TRUE(OnDisk("Saves/Level01/TowerDamage"));

    // The reload.
    SaveFiles::DeleteFolder(SavePaths::GetLevelFolder(id));
    // Deletion comes first and forgetting the properties second, in the order the reload uses.
    SavesStorage::ClearCash();
    EXPECT_TRUE(tower.inert());
    EXPECT_TRUE(wave.inert());
    EXPECT_FALSE(levelIndex.inert());
    EXPECT_FALSE(perkIndex.inert());

    int dispatched = 0;
    tower.changed.On([&](float) { ++dispatched; });
    // An inert property still holds its value and notifies handlers, so the old level's logic runs
    // on; only the file is left alone.
    tower.value(20.f);
    wave.value(3);
    tower.Dispose();
    wave.Store();
    EXPECT_FALSE(box.value()) << "an unread old property reads its default";
    EXPECT_FALSE(std::filesystem::exists(dir / "Saves" / id)) << "no late write recreates the level folder";
    EXPECT_EQ(tower.value(), 20.f);
    EXPECT_EQ(dispatched, 1);

    // The new run.
    TheSaveProperty<float> newTower("Damage", SavePaths::GetLevelFile(id, "TowerDamage"), 0.f);
    EXPECT_FALSE(newTower.inert());
    EXPECT_EQ(newTower.value(), 0.f);
    newTower.value(5.f);
    // The old property shares key and path with the new one, so a write from it would replace the
    // 5.
    tower.value(30.f);
    tower.ClearCash();
    EXPECT_TRUE(SaveFiles::HasCopy(newTower.filePath())) << "an old property cannot drop the new run's copy";
    EXPECT_EQ(Disk("Damage", newTower.filePath(), 0.f), 5.f);

    levelIndex.value(1);
    perkIndex.value(3);
    EXPECT_EQ(Disk("LevelIndex", SavePaths::crossLevelDefaultFile(), 0), 1);
    EXPECT_EQ(Disk("WavePerkIndex", id, 0), 3);
}

TEST_F(SavePropertyTest, SaveDataWritesOnConstructionAndTwiceOnEverySave) {
    const std::string file = SaveFiles::defaultFile();
    SaveData<Sound> sound("SoundSetting", Sound{});
    EXPECT_FALSE(sound.autoSave());
    // The missing value Sound{0, 0} differs from the default of 1 and 1, so this passes only if
    // the record was really written.
    EXPECT_EQ(Disk("SoundSetting", file, Sound{0, 0}), Sound{})
        << "a fresh install stores the default record";

    int propertyDispatches = 0;
    sound.property.changed.On([&](const Sound&) { ++propertyDispatches; });
    // A handler of changed that deletes the file shows the second write.
    sound.changed.On([&] { RemoveFromDisk(file); });
    sound.savedValue().musicVolume = 0.5f;
    sound.Save();
    // If the file were still missing, the default would come back, with a music volume of 1
    // instead of 0.5.
    EXPECT_EQ(Disk("SoundSetting", file, Sound{}), (Sound{0.5f, 1.f}));
    // Although Save writes twice, the inner property notifies its handlers once.
    EXPECT_EQ(propertyDispatches, 1);

    // Assigning a whole record saves by itself, whereas the change in place above needed a call to
    // Save.
    sound.savedValue(Sound{0.f, 0.25f});
    EXPECT_EQ(Disk("SoundSetting", file, Sound{}), (Sound{0.f, 0.25f}));

    SaveData<Sound> again("SoundSetting", Sound{});
    EXPECT_EQ(again.savedValue(), (Sound{0.f, 0.25f})) << "a later one reads the stored record";
}
