// Numbers in the level files that the game cannot hold or should not allocate by are refused at
// boot, naming the file and the field; running out of memory while playing ends the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/AssetsCopy.h"
#include "App/GameFixture.h"
#include "App/GameRun.h"
#include "App/RegisterError.h"
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

using AppTesting::RegisterError;

namespace {

namespace fs = std::filesystem;
using AppTesting::ReadText;
using GameCore::Game::Loading::GameContent;
using Json = nlohmann::json;

// Tests change single JSON files of the assets folder through Edit and keep saves and captured
// output in the scratch folder.
class LevelDataBoundsTest : public AppTesting::AssetsCopyTest {};

TEST_F(LevelDataBoundsTest, AWaveOfTwoBillionEnemiesIsRefusedAtBootByTheExecutable) {
    // Two billion still fits in a 32-bit int, whose maximum is 2147483647, so it is the range
    // 0..10000 that has to refuse it and not a failed conversion.
    Edit("Levels/Level1", [](Json& j) { j["waves"][0]["unitsData"][0]["amount"] = 2000000000; });
    const fs::path data = scratch.path() / "data";
    const fs::path out = scratch.path() / "stdout.txt";
    const fs::path err = scratch.path() / "stderr.txt";
    // The quotes keep paths with spaces whole in the shell. The 60 seconds bound the run in case
    // the edit is accepted, so the test then fails on the exit code.
    const std::string command = std::string("'") + SHOPLANES_BINARY + "' --data '" + data.string() +
                                "' --assets '" + assets.path().string() + "' --seconds 60 >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int rc = std::system(command.c_str());

    // std::system returns a wait status, and WEXITSTATUS means something only if the process
    // exited normally; a crash has to fail here first.
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    const std::string message = ReadText(err);
    EXPECT_NE(message.find("Levels/Level1.json: /waves/0/unitsData/0/amount is 2000000000"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("outside 0..10000"), std::string::npos) << message;
    // The refusal must come before any play, so there is neither a report of flushed saves nor a
    // save file in the data folder.
    EXPECT_EQ(ReadText(out).find("saves flushed"), std::string::npos);
    EXPECT_FALSE(fs::exists(data / "SaveFile.save"));
}

TEST_F(LevelDataBoundsTest, NumbersBeyondTheirBoundOrTheirTypeAreRefusedNamingFileAndField) {
    // Each entry holds a label, the file to edit, the edit and the fragments its error must
    // contain. Values such as 8e72, 3e9 or 10000000000 do not fit in an int, so the bound has to
    // be checked on the number as written, before any conversion. The last two entries pass the
    // bounds and fail on the type: 1.5 is no integer, and 1e39 is above the largest float, about
    // 3.4e38.
    const std::vector<AppTesting::RefusedEdit> cases = {
        {"a renovation price past an int",
         "Shop/Level1",
         [](Json& j) { j["renovation"]["prices"][0] = 8e72; },
         {"Shop/Level1.json: /renovation/prices/0 is 8e+72", "outside 0..1000000000"}},
        {"a buy zone price past an int",
         "Shop/Level1",
         [](Json& j) { j["buyZones"][0]["price"] = 3e9; },
         {"Shop/Level1.json: /buyZones/0/price"}},
        {"a negative first-launch amount",
         "Levels/Level1",
         [](Json& j) { j["startAmount"] = -5; },
         {"Levels/Level1.json: /startAmount is -5"}},
        {"seventeen lanes",
         "Shop/Level1",
         [](Json& j) {
             // Repeats the first lane until there are 17, one more than the limit, so the case
             // does not depend on how many lanes the file ships with. The copies are valid lanes,
             // which leaves the count as the only thing to refuse.
             Json& rows = j["combat"]["rows"];
             while (rows.size() < 17) rows.push_back(rows[0]);
         },
         {"/combat/rows holds 17 entries, outside 0..16"}},
        {"a customer pool of a million",
         "Shop/Level1",
         [](Json& j) { j["customers"]["poolSize"] = 1000000; },
         {"/customers/poolSize is 1000000"}},
        {"a lane group bound past an int",
         "Shop/Level1",
         [](Json& j) { j["waves"]["rowsRange"][1] = 1e10; },
         {"/waves/rowsRange/1"}},
        {"a production of a year",
         "Shop/Level1",
         [](Json& j) { j["producers"][0]["places"][0]["startDuration"] = 3.2e7; },
         {"/producers/0/places/0/startDuration"}},
        {"a wave perk cost past an int",
         "Shop/Level1",
         [](Json& j) { j["wavePerks"]["levelCost"][0] = 10000000000LL; },
         {"/wavePerks/levelCost/0"}},
        {"an attack delay of a day",
         "Shop/Level1",
         [](Json& j) { j["customers"]["attack"]["applyDelay"] = 86400; },
         {"/customers/attack/applyDelay is 86400"}},
        {"a lane ten million units away",
         "Shop/Level1",
         [](Json& j) { j["combat"]["rows"][0]["start"][2] = 1e7; },
         {"/combat/rows/0/start/2 is 10000000"}},
        // Within every bound, but not what the field holds: the reader refuses them.
        {"half a customer",
         "Shop/Level1",
         [](Json& j) { j["customers"]["maxCustomers"] = 1.5; },
         {"Shop/Level1.json: /customers/maxCustomers number 1.5 is not an integer"}},
        {"a swipe distance past a float",
         "Shop/Level1",
         [](Json& j) { j["camera"]["swipeMinDelta"] = 1e39; },
         {"Shop/Level1.json: /camera/swipeMinDelta number 1e+39 is out of range"}},
    };
    ExpectEachRefused(cases);
}

TEST_F(LevelDataBoundsTest, EveryValueOutOfBoundsIsListedInOneMessage) {
    // One above the highest amount allowed, 10000, so this also pins the edge of the range.
    Edit("Levels/Level2", [](Json& j) { j["waves"][1]["unitsData"][0]["amount"] = 10001; });
    Edit("Shop/Level3", [](Json& j) { j["renovation"]["delay"] = 1e6; });
    // The two bad values sit in different files, so a check that stopped at the first one would
    // leave the second out of the message.
    const std::string error = RegisterError();
    EXPECT_NE(error.find("Levels/Level2.json: /waves/1/unitsData/0/amount is 10001"), std::string::npos)
        << error;
    EXPECT_NE(error.find("Shop/Level3.json: /renovation/delay"), std::string::npos) << error;
}

TEST_F(LevelDataBoundsTest, AMisspelledConfigFieldStopsTheExecutableNamingTheFieldMeant) {
    // The value is copied to the misspelled name before the right one is erased. One slip
    // therefore gives two complaints, an unknown field and a missing one, and both are expected
    // below.
    Edit("Levels/Level1", [](Json& j) {
        j["startAmout"] = j["startAmount"];
        j.erase("startAmount");
    });
    const fs::path err = scratch.path() / "stderr.txt";
    const std::string command = std::string("'") + SHOPLANES_BINARY + "' --data '" +
                                (scratch.path() / "data").string() + "' --assets '" + assets.path().string() +
                                "' --seconds 60 >/dev/null 2>'" + err.string() + "'";
    // Runs the real executable, so the exit code and the text on stderr are covered as well as the
    // check itself.
    const int rc = std::system(command.c_str());

    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    const std::string message = ReadText(err);
    EXPECT_NE(message.find("Levels/Level1.json: /startAmout is no known field (did you mean 'startAmount'?)"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("Levels/Level1.json: / needs the field 'startAmount'"), std::string::npos)
        << message;
}

TEST_F(LevelDataBoundsTest, TheExecutableNamesTheFileAndFieldOfEachRefusal) {
    // These refusals come from different checks, such as a lookup of enemy names in the matching
    // shop file, a type, a range and an unknown field, yet each has to lead with the file and the
    // path of the value.
    const std::vector<AppTesting::RefusedEdit> cases = {
        {"an enemy of no kind in the second wave",
         "Levels/Level2",
         [](Json& j) {
             // Appended as the second unit of the second wave. The path counts from 0 and the
             // words in brackets from 1, so /waves/1/unitsData/1 is also reported as wave 2, unit
             // 2.
             j["waves"][1]["unitsData"].push_back({{"character", "Dragon"}, {"amount", 1}});
         },
         {"Levels/Level2.json: /waves/1/unitsData/1/character (wave 2, unit 2): enemy 'Dragon' is no known "
          "enemy",
          "(known in Shop/Level2.json: Grunt, Brute)"}},
        {"an enemy's health as text",
         "Shop/Level2",
         [](Json& j) { j["waves"]["enemies"][0]["health"] = "strong"; },
         {"Shop/Level2.json: /waves/enemies/0/health type must be number, but is string"}},
        {"an upgrade price as text",
         "Shop/Level2",
         [](Json& j) { j["producers"][0]["upgrade"]["price"]["presetValues"][1] = "140"; },
         {"Shop/Level2.json: /producers/0/upgrade/price/presetValues/1 type must be number, but is string"}},
        {"a negative buy zone price",
         "Shop/Level2",
         [](Json& j) { j["buyZones"][0]["price"] = -10; },
         {"Shop/Level2.json: /buyZones/0/price is -10"}},
        {"an enemy that stands still",
         "Shop/Level2",
         [](Json& j) { j["waves"]["enemies"][1]["speed"] = 0; },
         {"Shop/Level2.json: /waves/enemies/1/speed is 0, not above 0"}},
        {"a misspelled enemy field",
         "Shop/Level2",
         [](Json& j) { j["waves"]["enemies"][1]["poolSzie"] = 3; },
         {"Shop/Level2.json: /waves/enemies/1/poolSzie is no known field (did you mean 'poolSize'?)"}},
        {"a section nothing reads",
         "Shop/Level2",
         [](Json& j) { j["wave"] = Json::object(); },
         {"Shop/Level2.json: /wave is no known field (did you mean 'waves'?)"}},
    };
    for (const AppTesting::RefusedEdit& c : cases) {
        SCOPED_TRACE(c.what);
        // Without going back to the unedited files, the edits of earlier cases would pile up and a
        // message could match because of an older fault.
        Reset();
        Edit(c.file, c.change);
        const fs::path err = scratch.path() / "stderr.txt";
        const std::string command =
            std::string("'") + SHOPLANES_BINARY + "' --data '" + (scratch.path() / "data").string() +
            "' --assets '" + assets.path().string() + "' --seconds 60 >/dev/null 2>'" + err.string() + "'";
        const int rc = std::system(command.c_str());
        // Asserted inside the loop, so a crash in one case ends the test there instead of reading
        // an exit status that does not exist.
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 1);
        const std::string message = ReadText(err);
        // The fragments are searched one by one, so wording between them may change without
        // breaking the test.
        for (const std::string& fragment : c.expected)
            EXPECT_NE(message.find(fragment), std::string::npos) << message;
    }
}

TEST_F(LevelDataBoundsTest, ALevelConfigIsReadByItsDeclaredFieldsOnly) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::string expected;
    };
    // Every edit is made to Level2, so the expected text can spell out the full path. The wave
    // with an empty unit list has amounts that add up to 0 and is reported at the wave, since
    // there is no unit to point at.
    const Case cases[] = {
        {"no level template", [](Json& j) { j.erase("levelTemplate"); },
         "Levels/Level2.json: / needs the field 'levelTemplate'"},
        {"a misspelled key inside a wave", [](Json& j) { j["waves"][1]["unitsData"][0]["amont"] = 1; },
         "Levels/Level2.json: /waves/1/unitsData/0/amont is no known field (did you mean 'amount'?)"},
        {"an amount that is text", [](Json& j) { j["waves"][1]["unitsData"][0]["amount"] = "3"; },
         "Levels/Level2.json: /waves/1/unitsData/0/amount type must be number, but is string"},
        {"a wave of nobody", [](Json& j) { j["waves"][2]["unitsData"] = Json::array(); },
         "Levels/Level2.json: /waves/2 is a wave whose amounts add up to 0"},
        {"a unit without its enemy", [](Json& j) { j["waves"][0]["unitsData"][0].erase("character"); },
         "Levels/Level2.json: /waves/0/unitsData/0 needs the field 'character'"},
        {"waves that are not a list", [](Json& j) { j["waves"] = 3; },
         "Levels/Level2.json: /waves must be a list, but is number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused("Levels/Level2", c.change, {c.expected});
    }
    // A refused amount is reported as itself, not also as a wave of nobody.
    Reset();
    // The amount -1 is below the range and adds no enemies either, so a careless total could bring
    // a second complaint about the same value.
    Edit("Levels/Level2", [](Json& j) { j["waves"][0]["unitsData"][0]["amount"] = -1; });
    const std::string error = RegisterError();
    EXPECT_NE(error.find("/waves/0/unitsData/0/amount is -1, outside 0..10000"), std::string::npos) << error;
    // Equality with npos means that the phrase is absent, the reverse of the check above.
    EXPECT_EQ(error.find("add up to 0"), std::string::npos) << error;
}

TEST_F(LevelDataBoundsTest, ShopSectionsAreReadByTheirDeclaredFieldsOnly) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::string expected;
    };
    // The edits reach into separate sections of one shop file, so a section read without a check
    // on its fields shows up as the one case that is accepted.
    const Case cases[] = {
        {"a tower of no stated health", [](Json& j) { j["combat"].erase("towerHealth"); },
         "Shop/Level3.json: /combat needs the field 'towerHealth'"},
        {"a misspelled lane end",
         [](Json& j) { j["combat"]["rows"][1]["ned"] = j["combat"]["rows"][1]["end"]; },
         "Shop/Level3.json: /combat/rows/1/ned is no known field (did you mean 'end'?)"},
        {"a point of two numbers",
         [](Json& j) {
             // The JSON library turns a braced list into an array unless every element is a pair
             // that starts with a string, so this is the array [0,11], one number short of a
             // point.
             j["combat"]["towerPosition"] = {0, 11};
         },
         "Shop/Level3.json: /combat/towerPosition must be a list of 3 numbers, but is [0,11]"},
        {"a wave perk cost of half a wave", [](Json& j) { j["wavePerks"]["levelCost"][0] = 1.5; },
         "Shop/Level3.json: /wavePerks/levelCost/0 number 1.5 is not an integer"},
        {"an attack of no known kind",
         [](Json& j) {
             // Here the inner list is a pair that starts with a string, so the outer one becomes
             // an object. It replaces the whole attack section, and the unknown kind still has to
             // be what the message names.
             j["customers"]["attack"] = {{"kind", "magic"}};
         },
         "Shop/Level3.json: /customers/attack/kind is 'magic', not one of the attacks 'delayed' or "
         "'projectile'"},
        {"a counter placed by two numbers",
         [](Json& j) {
             // An array again, because its first element is a number: [0,1.5] lacks the third
             // number.
             j["orders"]["points"][0]["orderPlace"] = {0, 1.5};
         },
         "Shop/Level3.json: /orders/points/0/orderPlace must be a list of 3 numbers"},
        {"an enemy remover that damages",
         [](Json& j) {
             // Builds an object with damageRange as its only field and puts it in place of the
             // whole section. The field is refused by name although its value is an ordinary
             // number.
             j["battle"]["enemyRemover"] = {{"damageRange", 2}};
         },
         "Shop/Level3.json: /battle/enemyRemover/damageRange is no known field"},
        {"a worker that stands still", [](Json& j) { j["workers"]["speed"] = 0; },
         "Shop/Level3.json: /workers/speed is 0, not above 0"},
        {"a milestone of a misspelled effect",
         [](Json& j) { j["producers"][0]["milestones"][0]["damgae"] = 1; },
         "Shop/Level3.json: /producers/0/milestones/0/damgae is no known field (did you mean 'damage'?)"},
        {"a buy zone without its id", [](Json& j) { j["buyZones"][0].erase("id"); },
         "Shop/Level3.json: /buyZones/0 needs the field 'id'"},
        {"an upgrade of no known formula",
         [](Json& j) { j["producers"][0]["upgrade"]["price"]["formula"] = 7; },
         "Shop/Level3.json: /producers/0/upgrade/price/formula is 7, outside 0..4"},
        {"a misspelled end timing", [](Json& j) { j["levelEnd"]["showDelya"] = 1; },
         "Shop/Level3.json: /levelEnd/showDelya is no known field (did you mean 'showDelay'?)"},
    };
    // The trace names the case, since all of them fail at the same line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused("Shop/Level3", c.change, {c.expected});
    }
}

// Needs no edited assets: the failure comes from a handler during play and not from the level
// data.
class OutOfMemoryTest : public AppTesting::GameTest {};

TEST_F(OutOfMemoryTest, AnAllocationFailureAtAWaveStartEndsTheRun) {
    Platform::Log::Quiet(true);
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    // Fetched only after the game is idle, when the level has started and its wave starter can be
    // found among the modules.
    auto* starter = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Combat::Waves::WaveStarter>();
    ASSERT_NE(starter, nullptr);
    // The wave starts from a delayed call, which contains every other error.
    auto failing = starter->onPreStartWave.On([] { throw std::bad_alloc(); });
    // Nothing starts the wave by hand; it has to begin by itself within these 5 seconds. The
    // exception must come out of the step unchanged, since that is how it reaches the caller and
    // ends the run, where another error would stay inside the delayed call.
    EXPECT_THROW(game->engine().StepSeconds(5.0), std::bad_alloc);
    // The error is logged on its way out, so the log names the cause even though the exception
    // goes on.
    EXPECT_NE(Platform::Log::lastError().find("out of memory"), std::string::npos)
        << Platform::Log::lastError();
    Platform::Log::Quiet(false);
    // The error was expected, so the counters are cleared and it does not count against whatever
    // runs next.
    Platform::Log::ResetCounters();
}

}  // namespace
