// The data assets beside the level files (items, perks, talents, the perk cards' settings) refuse
// unknown keys, missing fields, wrong types and values out of range at boot, naming the file
// (relative to the assets folder), the field and, for a misspelt key, the one meant.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/AssetsCopy.h"
#include "App/GameRun.h"
#include "App/RegisterError.h"
#include "CoreSdk/TempDataFolder.h"
#include "Platform/Assets/Assets.h"

namespace {

namespace fs = std::filesystem;
using AppTesting::ReadText;
using AppTesting::RegisterError;
using Json = nlohmann::json;

// Moves a value to another key, which leaves one unknown key and one missing field. `from` must
// exist, since operator[] would otherwise insert a null and carry that over; with equal names the
// erase would drop the value altogether.
void Rename(Json& object, const std::string& from, const std::string& to) {
    object[to] = object[from];
    object.erase(from);
}

// The base class copies the assets in SetUp and points the assets root at the copy, so the edits
// never touch the shipped files.
class DataAssetsRefusedTest : public AppTesting::AssetsCopyTest {};

// The expected fragments follow one pattern: the file relative to the assets folder, the path to
// the field inside the JSON, then the complaint. A chance of 1.5 in the first entry thus reads
// `/_chances/0/chance is 1.5, outside 0..1`.
TEST_F(DataAssetsRefusedTest, EachKindRefusesABadKeyOrValueNamingFileAndField) {
    // The numeric indices point into the shipped lists, so reordering those assets means adjusting
    // the cases: `_chances[1]` of the talents has to be the Rare entry, and perk `items[2]` the
    // one whose executor has an `_income`. Erasing the rarity of that Rare entry is expected to
    // give two complaints, one for the missing field and one for the rarity left without a chance.
    const std::vector<AppTesting::RefusedEdit> cases = {
        {"a misspelt item field",
         "Items/Burger",
         [](Json& j) { Rename(j, "damage", "damag"); },
         {"Items/Burger.json: /damag is no known field (did you mean 'damage'?)"}},
        {"an item used up before its first fight",
         "Items/Fries",
         [](Json& j) { j["useAmount"] = 0; },
         {"Items/Fries.json: /useAmount is 0, outside 1..1000"}},
        {"an item without its view",
         "Items/Soda",
         [](Json& j) { j.erase("view"); },
         {"Items/Soda.json: / needs the field 'view'"}},
        {"an item list that is no list",
         "Items/ShopItems",
         [](Json& j) { j["items"] = "Items/Burger"; },
         {"Items/ShopItems.json: /items must be a list, but is string"}},
        {"a perk chance above 1",
         "Perks/RewardDropChances",
         [](Json& j) { j["_chances"][0]["chance"] = 1.5; },
         {"Perks/RewardDropChances.json: /_chances/0/chance is 1.5, outside 0..1"}},
        {"a talent chance without its rarity",
         "Talents/TalentDropChances",
         [](Json& j) { j["_chances"][1].erase("rarity"); },
         {"Talents/TalentDropChances.json: /_chances/1 needs the field 'rarity'",
          "/_chances has no chance for the rarity Rare"}},
        {"a misspelt executor field of a talent",
         "Talents/TalentsCollection",
         [](Json& j) { Rename(j["items"][0]["executor"], "_damage", "_damag"); },
         {"Talents/TalentsCollection.json: /items/0/executor/_damag is no known field (did you mean "
          "'_damage'?)"}},
        {"a talent of no known kind",
         "Talents/TalentsCollection",
         [](Json& j) { j["items"][0]["executor"]["type"] = "AllyDamagePerc"; },
         {"Talents/TalentsCollection.json: /items/0/executor/type",
          "unknown executor type \"AllyDamagePerc\" (did you mean 'AllyDamagePerk'?)"}},
        {"a modification of no known action",
         "Talents/TalentsCollection",
         [](Json& j) { j["items"][0]["executor"]["_damage"]["_numericAction"] = 7; },
         {"Talents/TalentsCollection.json: /items/0/executor/_damage/_numericAction is 7, outside 0..4"}},
        {"a perk that takes coins away",
         "Settings/SelectUpgradeSettings",
         [](Json& j) { j["selectableUpgradeConfigsGroup"]["items"][2]["executor"]["_income"] = -5; },
         {"Settings/SelectUpgradeSettings.json: /selectableUpgradeConfigsGroup/items/2/executor/_income is "
          "-5, outside 0..1000000"}},
        {"a misspelt perk field",
         "Settings/SelectUpgradeSettings",
         [](Json& j) { Rename(j["selectableUpgradeConfigsGroup"]["items"][1], "description", "descripton"); },
         {"Settings/SelectUpgradeSettings.json: /selectableUpgradeConfigsGroup/items/1/descripton is no "
          "known "
          "field (did you mean 'description'?)"}},
        {"a rarity title of the wrong type",
         "Settings/SelectUpgradeSettings",
         [](Json& j) { j["rarityVidsualDataList"][0]["title"] = 3; },
         {"Settings/SelectUpgradeSettings.json: /rarityVidsualDataList/0/title must be a string, but is "
          "number"}},
    };
    // The copy is renewed before each case, so edits do not add up. An accepted edit ends just its
    // own ExpectRefused call, and the remaining cases still run.
    ExpectEachRefused(cases);
}

// Edit does not renew the copy, so the changes here pile up: four problems in three files, all
// looked for in the text of a single registration.
TEST_F(DataAssetsRefusedTest, EveryProblemOfEveryFileLevelFilesIncludedIsListedInOneMessage) {
    // Two faults of different kinds in one file, a value out of range and a wrong type, show that
    // the first does not hide the second.
    Edit("Items/Burger", [](Json& j) {
        j["damage"] = -1;
        j["attackRange"] = "far";
    });
    // The lower end of the range 0..1; the table above tries the upper end with 1.5.
    Edit("Perks/RewardDropChances", [](Json& j) { j["_chances"][2]["chance"] = -0.5; });
    Edit("Levels/Level1", [](Json& j) { j["startAmount"] = -5; });
    const std::string error = RegisterError();
    for (const char* fragment : {"Items/Burger.json: /damage is -1", "Items/Burger.json: /attackRange",
                                 "Perks/RewardDropChances.json: /_chances/2/chance is -0.5",
                                 "Levels/Level1.json: /startAmount is -5"})
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
}

// The same edit as the table's first case, this time through the built game, to show that the
// refusal reaches the user as an exit status and a message on stderr.
TEST_F(DataAssetsRefusedTest, AMisspeltItemFieldStopsTheExecutableBeforeAnySave) {
    Edit("Items/Burger", [](Json& j) { Rename(j, "damage", "damag"); });
    // The test does not create this folder, so the last check also holds when the run stopped
    // before making it.
    const fs::path data = scratch.path() / "data";
    const AppTesting::BinaryRun run = AppTesting::RunGame(
        "--data '" + data.string() + "' --assets '" + assets.path().string() + "' --seconds 60",
        scratch.path());

    // A refused asset gives 1, which keeps it apart from the 2 of a bad command line option.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Items/Burger.json: /damag is no known field (did you mean 'damage'?)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("saves flushed"), std::string::npos);
    EXPECT_FALSE(fs::exists(data / "SaveFile.save"));
}

}  // namespace
