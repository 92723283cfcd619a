/*
 * Breaks the shipped level data and checks the text that RegisterError() returns for it. In the
 * table test, small lambdas turn a JSON change into a function on the fixture; the loop resets the
 * fixture, applies that function, registers, and looks for fragments of the message. The fragments
 * tie a violation to its file, JSON pointer and wording, so a change to a rule's words has to be
 * carried into this table. A second test gathers the violations of several levels in one
 * registration, and a last one asks IsPathSafeId directly, without assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/AssetsCopy.h"
#include "App/RegisterError.h"
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/Levels/LevelIdRules.h"
#include "Platform/Assets/Assets.h"

using AppTesting::RegisterError;

namespace {

namespace fs = std::filesystem;
using GameCore::Game::Loading::GameContent;
using Json = nlohmann::json;

// Adds no members: Edit, Read, Write, Reset and `assets` are inherited. The case functions reach
// them through a const reference to this type from inside another class, the test's own, so those
// members have to stay public, and the ones used by a case have to be callable on a const fixture.
class LevelDataRulesTest : public AppTesting::AssetsCopyTest {};

TEST_F(LevelDataRulesTest, TheShippedAssetsKeepEveryRule) {
    // The empty string stands for success, a convention the table below relies on too when it
    // asserts that a broken case gives a message. If this test fails, the shipped data breaks a
    // rule before any case has touched it, so look here first.
    EXPECT_EQ(RegisterError(), "");
}

// Each case breaks one rule of the shipped data and expects the designer's line for it: the file,
// the JSON pointer, the entries counted from 1 and the rule's words.
TEST_F(LevelDataRulesTest, EachBrokenRuleIsNamedByFilePointerAndWords) {
    // `rule` labels the failure output, `breakIt` changes the files, and each entry of `expected`
    // has to occur somewhere in the message. Fragments are searched one by one, so neither their
    // order nor the text around them is checked.
    struct Case {
        const char* rule;
        std::function<void(const LevelDataRulesTest&)> breakIt;
        std::vector<std::string> expected;  // fragments of the message
    };
    // Binds a file and a change into one function on the fixture. `file` is kept as a bare
    // pointer, which holds because the callers pass string literals; the change is copied into the
    // closure and so outlives this call. Names go in without the extension: "Shop/Level1" here is
    // "Shop/Level1.json" in the message.
    auto edit = [](const char* file, std::function<void(Json&)> change) {
        return [file, change](const LevelDataRulesTest& t) { t.Edit(file, change); };
    };
    // A level has two files of the same name in different folders, its shop data and its wave
    // config, hence one shorthand for each.
    auto shop = [edit](std::function<void(Json&)> change) { return edit("Shop/Level1", std::move(change)); };
    auto config = [edit](std::function<void(Json&)> change) {
        return edit("Levels/Level1", std::move(change));
    };
    // Level1 renamed to `id`, its shop data following it.
    auto levelId = [](const char* id) {
        return [id](const LevelDataRulesTest& t) {
            t.Edit("Levels/Level1", [id](Json& j) { j["id"] = id; });
            // The shop file goes by the level's id, so for "game" the data of Shop/Level1 is
            // written to Shop/game as well. That leaves the id as the one thing wrong, which the
            // "breaks 1 data rule" of that case counts on. The 'Le/vel1' case does without this
            // helper, since its id would lead into a folder Shop/Le.
            t.Write(std::string("Shop/") + id, t.Read("Shop/Level1"));
        };
    };
    // Pointers count from 0 and the words in brackets from 1, so /waves/1/unitsData/0 goes with
    // "wave 2, unit 1". Adjacent string literals join into a single fragment, while a comma
    // between them starts a new one; losing or adding a comma changes what is searched for.
    const Case cases[] = {
        // The level config.
        {"a level id that names a shared save folder",
         levelId("game"),
         {"level 'game' breaks 1 data rule:",
          "Levels/Level1.json: /id: 'game' cannot name the level's save folder"}},
        {"a level id that names the data folder's lock",
         levelId("data.lock"),
         {"Levels/Level1.json: /id: 'data.lock' cannot name", "a file or folder of the data folder"}},
        {"a level id with a path separator",
         [](const LevelDataRulesTest& t) { t.Edit("Levels/Level1", [](Json& j) { j["id"] = "Le/vel1"; }); },
         {"Levels/Level1.json: /id: 'Le/vel1' cannot name the level's shop file or save folder"}},
        {"no waves",
         config([](Json& j) { j["waves"] = Json::array(); }),
         {"Levels/Level1.json: /waves: the level has no wave"}},
        {"a unit of no enemy beside another",
         config([](Json& j) {
             // The new unit lands at index 1, behind the unit the first wave already has, and is
             // reported as unit 2. The wave still sends its first unit, so the amount is judged
             // unit by unit.
             j["waves"][0]["unitsData"].push_back({{"character", "Brute"}, {"amount", 0}});
         }),
         {"Levels/Level1.json: /waves/0/unitsData/1/amount (wave 1, unit 2): sends no 'Brute'"}},
        {"an enemy the shop file does not declare",
         config([](Json& j) { j["waves"][1]["unitsData"][0]["character"] = "Ghost"; }),
         {"Levels/Level1.json: /waves/1/unitsData/0/character (wave 2, unit 1): enemy 'Ghost' is no known "
          "enemy "
          "(known in Shop/Level1.json: Grunt, Brute)"}},
        // The enemies and the lanes.
        {"lane groups beyond the lanes",
         shop([](Json& j) {
             // With 3 lanes, 1 is a valid lower bound and 4 is one too many. The message shows
             // both bounds, since the rule judges the pair.
             j["waves"]["rowsRange"] = {1, 4};
         }),
         {"Shop/Level1.json: /waves/rowsRange: is [1, 4], but a spawn group covers 1 to all 3 lanes of the "
          "level "
          "(/combat/rows): both bounds lie within 1..3, the smaller first"}},
        {"lane group bounds the wrong way round",
         shop([](Json& j) {
             // Both bounds lie within 1..3 here, so it is their order alone that is refused.
             j["waves"]["rowsRange"] = {2, 1};
         }),
         {"Shop/Level1.json: /waves/rowsRange: is [2, 1]"}},
        {"an enemy id twice",
         shop([](Json& j) { j["waves"]["enemies"].push_back(j["waves"]["enemies"][0]); }),
         {"Shop/Level1.json: /waves/enemies/2/id (enemy 3): 'Grunt' is the id of enemy 1 already"}},
        {"an enemy id with a wildcard",
         shop([](Json& j) { j["waves"]["enemies"][1]["id"] = "Bru*te"; }),
         {"Shop/Level1.json: /waves/enemies/1/id (enemy 2): 'Bru*te' cannot name a template"}},
        // The items.
        {"an item id with a path separator",
         edit("Items/Burger", [](Json& j) { j["id"] = "Bur/ger"; }),
         {"Items/Burger.json: /id: 'Bur/ger' cannot name a save key"}},
        {"an item twice in the collection",
         edit("Items/ShopItems", [](Json& j) { j["items"].push_back("Items/Burger"); }),
         {"Items/ShopItems.json: /items/3 item id 'Burger' appears twice"}},
        {"a collection that is not there",
         shop([](Json& j) { j["items"]["collection"] = "Items/ShopItem"; }),
         {"Shop/Level1.json: /items/collection: names 'Items/ShopItem', which is no file of the assets "
          "folder"}},
        {"an attack range within the stop distance",
         edit("Items/Burger", [](Json& j) { j["attackRange"] = 0.05; }),
         {"Items/Burger.json: /attackRange: reaches 0.05, not beyond the 0.05 at which its customer stops "
          "(Shop/Level1.json: /customers/stopDistance)"}},
        // The producers, the zones and what they name.
        {"a producer of no known item",
         shop([](Json& j) { j["producers"][0]["item"] = "Burgr"; }),
         {"Shop/Level1.json: /producers/0/item (producer 1): makes 'Burgr', which is no item of "
          "Items/ShopItems "
          "(known: Burger, Soda, Fries)"}},
        {"two producers of one item",
         shop([](Json& j) { j["producers"][1]["item"] = j["producers"][0]["item"]; }),
         {"Shop/Level1.json: /producers/1/item (producer 2): makes 'Burger', as producer 1 does"}},
        {"two producers saving one upgrade",
         shop([](Json& j) { j["producers"][1]["upgrade"]["id"] = "Burger"; }),
         {"Shop/Level1.json: /producers/1/upgrade/id (producer 2): saves its upgrade as 'Burger', as "
          "producer 1 "
          "does"}},
        {"a producer without a place",
         shop([](Json& j) { j["producers"][0]["places"] = Json::array(); }),
         {"Shop/Level1.json: /producers/0/places (producer 1): holds no place, so no worker can make "
          "'Burger'"}},
        {"a misspelled unlock",
         shop([](Json& j) { j["buyZones"][0]["unlocks"][0] = "Producer_Sodaa"; }),
         {"Shop/Level1.json: /buyZones/0/unlocks/0 (buy zone 1, unlock 1): unlocks 'Producer_Sodaa', which "
          "is no "
          "producer, counter or buy zone of this level (known: Producer_Burger, Producer_Soda, OrderPoint0, "
          "OrderPoint1, OrderPoint2, BuyZone_Zone_Soda, BuyZone_Zone_Counter)"}},
        {"a milestone switching on what is not there",
         shop([](Json& j) {
             // Entry 0 names a counter the level has, so the pointer has to single out entry 1,
             // 'OrderPoint9'.
             j["producers"][0]["milestones"][1]["objects"] = {"OrderPoint1", "OrderPoint9"};
         }),
         {"Shop/Level1.json: /producers/0/milestones/1/objects/1 (producer 1, milestone 2, name 2): switches "
          "on "
          "'OrderPoint9'"}},
        {"a box over what is not there",
         shop([](Json& j) {
             // The outer braces make an array of one element and the inner pairs an object, so
             // this box is /boxes/0, or box 1.
             j["boxes"] = {{{"target", "Producer_Sod"}, {"name", "Soda"}}};
         }),
         {"Shop/Level1.json: /boxes/0/target (box 1): falls over 'Producer_Sod'"}},
        {"a buy zone id twice",
         shop([](Json& j) { j["buyZones"][1]["id"] = "Zone_Soda"; }),
         {"Shop/Level1.json: /buyZones/1/id (buy zone 2): 'Zone_Soda' is the id of buy zone 1 already"}},
        // The shop floor and the tutorial.
        {"no customer spawn point",
         shop([](Json& j) { j["customers"]["spawnPoints"] = Json::array(); }),
         {"Shop/Level1.json: /customers/spawnPoints: holds no spawn point, so no customer ever comes"}},
        {"no room for a customer",
         shop([](Json& j) { j["customers"]["maxCustomers"] = 0; }),
         {"Shop/Level1.json: /customers/maxCustomers: is 0, but at least 1 customer must fit in the shop"}},
        {"no worker spawn point",
         shop([](Json& j) { j["workers"]["spawnPoints"] = Json::array(); }),
         {"Shop/Level1.json: /workers/spawnPoints: holds no spawn point, so no worker ever comes"}},
        {"no counter open at the start",
         shop([](Json& j) { j["orders"]["points"][0]["active"] = false; }),
         {"Shop/Level1.json: /orders/points: holds no counter that is active at the start"}},
        {"no buy zone for the tutorial",
         shop([](Json& j) { j["buyZones"] = Json::array(); }),
         {"Shop/Level1.json: /buyZones: holds no buy zone: the tutorial's first step has the player buy "
          "one"}},
        {"a tutorial zone that unlocks nothing",
         shop([](Json& j) { j["buyZones"][0]["unlocks"] = Json::array(); }),
         {"Shop/Level1.json: /buyZones/0/unlocks (buy zone 1): unlocks nothing"}},
        {"no producer for the tutorial",
         shop([](Json& j) {
             j["producers"] = Json::array();
             // The zone needs a target that is still there: an unlock naming a producer would be
             // refused as unknown once the producers are gone, and a zone without unlocks breaks a
             // rule of its own.
             j["buyZones"][0]["unlocks"] = {"OrderPoint1"};
         }),
         {"Shop/Level1.json: /producers: holds no producer: the tutorial's second step upgrades one"}},
        // The screens.
        {"a perk reel without slots",
         shop([](Json& j) {
             // nlohmann::json reads a list of pairs that start with a string as an object, so this
             // replaces /perks as a whole with a block of one field. The spacing and talent cases
             // below work the same way.
             j["perks"] = {{"reelSlots", 0}};
         }),
         {"Shop/Level1.json: /perks/reelSlots: is 0, but a perk reel needs at least 1 slot"}},
        {"perk reel slots on top of each other",
         shop([](Json& j) {
             j["perks"] = {{"slotSpacing", 0}};
         }),
         {"Shop/Level1.json: /perks/slotSpacing: is 0, but a perk reel's slots need a spacing above 0"}},
        {"no draw price",
         shop([](Json& j) {
             j["talents"] = {{"prices", Json::array()}};
         }),
         {"Shop/Level1.json: /talents/prices: holds no price"}},
        {"a first draw a defeat does not pay for",
         shop([](Json& j) {
             // The first draw is measured against the pay of a lost level: 5.5 is more than 5. The
             // second price, 1, lies below it, and the message names draw 1.
             j["talents"] = {{"prices", {5.5, 1}}};
         }),
         {"Shop/Level1.json: /talents/prices/0 (draw 1): costs 5.5, more than the 5 a lost level pays"}},
        {"no wave perk cost",
         shop([](Json& j) { j["wavePerks"]["levelCost"] = Json::array(); }),
         {"Shop/Level1.json: /wavePerks/levelCost: holds no cost"}},
        {"a wave perk for free",
         shop([](Json& j) {
             // The first cost, 2, meets the minimum of 1; the 0 behind it is index 1, thus perk
             // level 2.
             j["wavePerks"]["levelCost"] = {2, 0};
         }),
         {"Shop/Level1.json: /wavePerks/levelCost/1 (perk level 2): is 0, but every perk level costs at "
          "least 1 "
          "wave"}},
        // What every level shares.
        {"no talent draw chances",
         [](const LevelDataRulesTest& t) { fs::remove(t.assets.path() / "Talents/TalentDropChances.json"); },
         {"Talents/TalentDropChances.json: is missing from the assets folder; the talent draws take their "
          "chances "
          "from it"}},
        {"no perk rarity chances",
         [](const LevelDataRulesTest& t) { fs::remove(t.assets.path() / "Perks/RewardDropChances.json"); },
         {"Perks/RewardDropChances.json: is missing from the assets folder"}},
        {"malformed talent draw chances",
         edit("Talents/TalentDropChances", [](Json& j) { j["_chances"][0]["chance"] = "often"; }),
         {"Talents/TalentDropChances.json", "/_chances/0/chance"}},
        {"a perk id with a separator",
         edit("Settings/SelectUpgradeSettings",
              [](Json& j) { j["selectableUpgradeConfigsGroup"]["items"][0]["id"] = "Perks\\1"; }),
         {"Settings/SelectUpgradeSettings.json", "path-safe: \"Perks\\1\""}},
        {"an empty talent id",
         edit("Talents/TalentsCollection", [](Json& j) { j["items"][0]["id"] = ""; }),
         {"Talents/TalentsCollection.json", "path-safe: \"\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The cases share one fixture object, so each has to start by undoing the one before. A
        // leftover break would add its own lines to the message and spoil counts such as "breaks 1
        // data rule".
        Reset();
        c.breakIt(*this);
        const std::string error = RegisterError();
        // A case that is accepted ends the whole test here, and the cases after it do not run. A
        // missing fragment below only records a failure, so the other fragments and cases are
        // still checked.
        ASSERT_FALSE(error.empty()) << "accepted";
        for (const std::string& fragment : c.expected)
            EXPECT_NE(error.find(fragment), std::string::npos) << "'" << fragment << "' not in: " << error;
    }
}

// A designer fixing a level sees all of its violations together, under the level's name, and the
// rules wait for a file that reads: a field refused by its reader is not judged again as a default.
TEST_F(LevelDataRulesTest, ALevelsViolationsShareOneMessageAndWaitForItsFilesToRead) {
    Edit("Shop/Level1", [](Json& j) {
        j["customers"]["spawnPoints"] = Json::array();
        j["buyZones"][0]["unlocks"][1] = "OrderPoint7";
    });
    // One violation against Level1's two: each level gets a heading with its own count, and the
    // word changes from "rules" to "rule".
    Edit("Shop/Level2", [](Json& j) { j["workers"]["spawnPoints"] = Json::array(); });
    // -1 lies outside the reader's range 0..100, so the reader refuses the field. The 0 in the
    // table above is within that range and gets as far as the rule that at least 1 customer must
    // fit.
    Edit("Shop/Level3", [](Json& j) { j["customers"]["maxCustomers"] = -1; });
    const std::string error = RegisterError();
    // Heading and first violation are matched as one piece, newline and indent included. The
    // unlock therefore has to come directly after the heading, although the spawn points were
    // changed first.
    const std::string level1 =
        "level 'Level1' breaks 2 data rules:\n"
        "    Shop/Level1.json: /buyZones/0/unlocks/1 (buy zone 1, unlock 2): unlocks 'OrderPoint7'";
    EXPECT_NE(error.find(level1), std::string::npos) << error;
    EXPECT_NE(error.find("\n    Shop/Level1.json: /customers/spawnPoints: holds no spawn point"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("level 'Level2' breaks 1 data rule:\n    Shop/Level2.json: /workers/spawnPoints"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("Shop/Level3.json: /customers/maxCustomers is -1, outside 0..100"),
              std::string::npos)
        << error;
    // Here npos is the wanted result: Level3 may appear through its reader's message, but not
    // under a heading of broken rules.
    EXPECT_EQ(error.find("level 'Level3'"), std::string::npos) << error;
}

TEST(LevelIdRulesTest, PathSafeIds) {
    using GameCore::Game::Loading::Levels::IsPathSafeId;
    // A single dot inside a name passes, as do spaces, underscores and hyphens; "a..b" below shows
    // that two dots in a row do not.
    for (const char* id : {"Burger", "Talent_Damage", "Level 1", "a.b", "Perks-2"})
        EXPECT_TRUE(IsPathSafeId(id)) << id;
    // Refused are the empty id, the folder names "." and "..", both path separators, characters
    // that Windows does not allow in file names, and a control character such as the tab.
    for (const char* id :
         {"", ".", "..", "a..b", "a/b", "a\\b", "C:", "x*", "q?", "\"", "<", ">", "|", "tab\there"})
        EXPECT_FALSE(IsPathSafeId(id)) << id;
}

}  // namespace
