#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "Platform/Saves/SaveFiles.h"

using Marvek::Core::Utilities::SavePaths;

TEST(SavePaths, SharedFilesAndLevelBuilders) {
    // These literals are the places where saves are looked up: if one changes, data stored under
    // the old path is no longer found.
    EXPECT_EQ(SavePaths::defaultPath(), "Saves/");
    EXPECT_EQ(SavePaths::appFolder(), "Saves/App/");
    EXPECT_EQ(SavePaths::appDefaultFile(), "Saves/App/Default.save");
    EXPECT_EQ(SavePaths::appAnalyticsFile(), "Saves/App/Analytics.save");
    EXPECT_EQ(SavePaths::gameFolder(), "Saves/Game/");
    EXPECT_EQ(SavePaths::gameDefaultFile(), "Saves/Game/Default.save");
    EXPECT_EQ(SavePaths::crossLevelFolder(), "Saves/CrossLevel/");
    EXPECT_EQ(SavePaths::crossLevelDefaultFile(), "Saves/CrossLevel/Default.save");

    EXPECT_EQ(SavePaths::GetLevelFolder("Forest_2"), "Saves/Forest_2/");
    EXPECT_EQ(SavePaths::GetLevelDefaultFile("Forest_2"), "Saves/Forest_2/LevelDefault.save");
    EXPECT_EQ(SavePaths::GetLevelFile("Forest_2", "BuyZones.save"), "Saves/Forest_2/BuyZones.save");
    // Two of the level's files have no extension.
    EXPECT_EQ(SavePaths::GetLevelFile("Forest_2", "TowerDamage"), "Saves/Forest_2/TowerDamage");
    EXPECT_EQ(SavePaths::GetLevelFile("Forest_2", "Renovate"), "Saves/Forest_2/Renovate");
}

// The reload deletes the level's folder recursively: an id that would name another folder, the
// whole save folder or a shared one is refused before any path is built.
TEST(SavePaths, LevelIdsThatWouldNameAnotherFolderAreRefused) {
    // The ids cover emptiness, separators, dot segments and reserved folder names. "Level..01" is
    // refused for its double dot alone, and "crosslevel" shows that reserved names match whatever
    // their case. The explicit length 3 keeps the embedded null character, which a plain literal
    // would end at, leaving the harmless "a".
    const std::vector<std::string> refused = {
        "",       "a/b", "/abs", "a\\b",       "..",  ".",          "Level..01",
        "../App", "App", "Game", "CrossLevel", "Map", "crosslevel", std::string("a\0b", 3)};
    for (const std::string& id : refused) {
        EXPECT_THROW(SavePaths::GetLevelFolder(id), std::invalid_argument) << id;
        EXPECT_THROW(SavePaths::GetLevelFile(id, "x.save"), std::invalid_argument) << id;
        EXPECT_THROW(SavePaths::GetLevelDefaultFile(id), std::invalid_argument) << id;
    }
    // The message has to name the cause, so the exception is caught and read; FAIL covers the case
    // where nothing is thrown.
    try {
        SavePaths::GetLevelFolder("");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("empty"), std::string::npos) << e.what();
    }
    // Spaces and single dots inside an id are allowed.
    EXPECT_NO_THROW(SavePaths::CheckLevelId("Level 01.v2"));
}

// The id also names the wave perk file at the data folder's top, beside what the game keeps there
// and beside the save writer's own files, in whatever letter case the file system ignores.
TEST(SavePaths, LevelIdsThatWouldNameAFileTheGameKeepsAreRefused) {
    for (const std::string& id :
         {"data.lock", "DATA.LOCK", "Saves", "saves", "SaveFile.save", "savefile.SAVE", "Level1.corrupt",
          "Level1.2.corrupt", "Level1.tmp.4242.7", "SaveFile.save.TMP.1.2"}) {
        EXPECT_THROW(SavePaths::CheckLevelId(id), std::invalid_argument) << id;
    }
    for (const std::string& id : {"Level1", "data", "lock", "Saves2", "corrupt", "Level1.tmp", "a.tmp.x.1"})
        EXPECT_NO_THROW(SavePaths::CheckLevelId(id)) << id;

    // The library's default file is whatever it is set to.
    Platform::SaveFiles::defaultFile("Sounds/All.save");
    EXPECT_THROW(SavePaths::CheckLevelId("sounds"), std::invalid_argument);
    EXPECT_NO_THROW(SavePaths::CheckLevelId("SaveFile.save"));
    Platform::SaveFiles::defaultFile("SaveFile.save");
}

TEST(SavePaths, WhatLiesInALevelFolder) {
    struct Case {
        std::string path;
        bool inLevel;
    };
    // Paths are compared after tidying, so a doubled slash or a "." segment does not hide a level
    // file. The folder itself is not inside itself, a level's name within a shared file's name
    // does not count, and "game" is recognised as the shared folder despite its case.
    const std::vector<Case> cases = {
        {"Saves/Level01/LevelDefault.save", true},
        {"Saves/Level01/TowerDamage", true},
        {"Saves//Level01/./Perks.save", true},
        {"Saves/Level01/", false},
        {"Saves/Level01", false},
        {"Saves/Default.save", false},
        {"Saves/CrossLevel/Default.save", false},
        {"Saves/CrossLevel/upgrades_Level01.save", false},
        {"Saves/App/Default.save", false},
        {"Saves/game/Talents.save", false},
        {"Level01", false},
        {"SaveFile.save", false},
        {"Other/Level01/x.save", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SavePaths::IsInLevelFolder(c.path), c.inLevel) << c.path;
}
