#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/RegisterError.h"
#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/Levels/LevelIdRules.h"
#include "GameCore/Game/Loading/Levels/ShopLevelBuilder.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"

using AppTesting::RegisterError;

namespace {

namespace fs = std::filesystem;
using GameCore::Game::Loading::GameContent;
using Json = nlohmann::json;
using Platform::SceneObject;

// The shipped assets copied into a temporary folder, one file changed per case.
class LevelDataRulesTest : public ::testing::Test {
public:
    void SetUp() override {
        fs::copy(SHOPLANES_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
        Platform::Assets::root(assets.path());
    }

    Json Read(const std::string& file) const {
        std::ifstream in(assets.path() / (file + ".json"));
        return Json::parse(in);
    }
    void Write(const std::string& file, const Json& j) const {
        fs::create_directories((assets.path() / (file + ".json")).parent_path());
        std::ofstream(assets.path() / (file + ".json")) << j.dump(2);
    }
    void Edit(const std::string& file, const std::function<void(Json&)>& change) const {
        Json j = Read(file);
        change(j);
        Write(file, j);
    }

    TestSupport::TempDataFolder assets;
};

TEST_F(LevelDataRulesTest, TheShippedAssetsKeepEveryRule) {
    EXPECT_EQ(RegisterError(), "");
}

TEST_F(LevelDataRulesTest, EachBrokenRuleFailsTheLoadNamingTheLevelOrTheAsset) {
    struct Case {
        const char* rule;
        std::function<void(const LevelDataRulesTest&)> breakIt;
        std::vector<std::string> expected;  // fragments of the message
    };
    auto shop = [](std::function<void(Json&)> change) {
        return [change](const LevelDataRulesTest& t) { t.Edit("Shop/Level1", change); };
    };
    // Level1 renamed to `id`, its shop data following it.
    auto levelId = [](const char* id) {
        return [id](const LevelDataRulesTest& t) {
            t.Edit("Levels/Level1", [id](Json& j) { j["id"] = id; });
            t.Write(std::string("Shop/") + id, t.Read("Shop/Level1"));
        };
    };
    const Case cases[] = {
        {"a level id that names a shared save folder",
         levelId("game"),
         {"level 'game'", "cannot name a save folder"}},
        {"a level id that names the data folder's lock",
         levelId("data.lock"),
         {"level 'data.lock'", "a file or folder of the data folder"}},
        {"a level id that names the save folder", levelId("Saves"), {"level 'Saves'", "of the data folder"}},
        {"a level id that names the save library's default file",
         levelId("SaveFile.save"),
         {"level 'SaveFile.save'", "of the data folder"}},
        {"a level id shaped as a file moved aside", levelId("Level1.corrupt"), {"moved-aside file"}},
        {"malformed talent draw chances",
         [](const LevelDataRulesTest& t) {
             t.Edit("Talents/TalentDropChances", [](Json& j) { j["_chances"][0]["chance"] = "often"; });
         },
         {"Talents/TalentDropChances.json", "/_chances/0/chance"}},
        {"no talent draw chances",
         [](const LevelDataRulesTest& t) { fs::remove(t.assets.path() / "Talents/TalentDropChances.json"); },
         {"level 'Level1'", "no draw chances: the asset 'Talents/TalentDropChances' is missing"}},
        {"an item id with a path separator",
         [](const LevelDataRulesTest& t) { t.Edit("Items/Burger", [](Json& j) { j["id"] = "Bur/ger"; }); },
         {"level 'Level1'", "item id 'Bur/ger' is not path-safe"}},
        {"an item twice in the collection",
         [](const LevelDataRulesTest& t) {
             t.Edit("Items/ShopItems", [](Json& j) { j["items"].push_back("Items/Burger"); });
         },
         {"item id 'Burger' appears twice"}},
        {"an enemy id twice",
         shop([](Json& j) { j["waves"]["enemies"].push_back(j["waves"]["enemies"][0]); }),
         {"level 'Level1'", "enemy id 'Grunt' appears twice"}},
        {"an enemy id with a wildcard",
         shop([](Json& j) { j["waves"]["enemies"][1]["id"] = "Bru*te"; }),
         {"enemy id 'Bru*te' is not path-safe"}},
        {"a perk id with a separator",
         [](const LevelDataRulesTest& t) {
             t.Edit("Settings/SelectUpgradeSettings",
                    [](Json& j) { j["selectableUpgradeConfigsGroup"]["items"][0]["id"] = "Perks\\1"; });
         },
         {"Settings/SelectUpgradeSettings.json", "path-safe: \"Perks\\1\""}},
        {"an empty talent id",
         [](const LevelDataRulesTest& t) {
             t.Edit("Talents/TalentsCollection", [](Json& j) { j["items"][0]["id"] = ""; });
         },
         {"Talents/TalentsCollection.json", "path-safe: \"\""}},
        {"two producer points of one item",
         shop([](Json& j) {
             j["producers"][1]["item"] = j["producers"][0]["item"];
             j["producers"][1]["upgrade"]["id"] = j["producers"][0]["item"];
         }),
         {"level 'Level1'", "has a second producer point"}},
        {"a producer point without a producer place",
         shop([](Json& j) { j["producers"][0]["places"] = Json::array(); }),
         {"has no producer place of 'Burger'"}},
        {"no customer spawn point",
         shop([](Json& j) { j["customers"]["spawnPoints"] = Json::array(); }),
         {"no customer spawn point"}},
        {"no worker spawn point",
         shop([](Json& j) { j["workers"]["spawnPoints"] = Json::array(); }),
         {"no worker spawn point"}},
        {"an attack range within the stop distance",
         [](const LevelDataRulesTest& t) {
             t.Edit("Items/Burger", [](Json& j) { j["attackRange"] = 0.05; });
         },
         {"item 'Burger' reaches", "not beyond its customer's stop distance"}},
        {"no waves",
         [](const LevelDataRulesTest& t) {
             t.Edit("Levels/Level1", [](Json& j) { j["waves"] = Json::array(); });
         },
         {"level 'Level1'", "the level has no wave"}},
        {"a wave without units",
         [](const LevelDataRulesTest& t) {
             t.Edit("Levels/Level1", [](Json& j) { j["waves"][1]["unitsData"] = Json::array(); });
         },
         {"Levels/Level1.json: /waves/1 is a wave whose amounts add up to 0"}},
        {"an enemy without a pool",
         [](const LevelDataRulesTest& t) {
             t.Edit("Levels/Level1", [](Json& j) { j["waves"][0]["unitsData"][0]["character"] = "Ghost"; });
         },
         {"Levels/Level1.json: /waves/0/unitsData/0/character (wave 1, unit 1): enemy 'Ghost' is no known "
          "enemy",
          "(known in Shop/Level1.json: Grunt"}},
        {"lane groups beyond the lanes",
         shop([](Json& j) {
             j["waves"]["rowsRange"] = {1, 4};
         }),
         {"lane-group bounds (1, 4) are not within 1..3 lanes"}},
        {"a projectile speed of 0",
         shop([](Json& j) { j["battle"]["projectiles"]["speed"] = 0; }),
         {"Shop/Level1.json: /battle/projectiles/speed is 0, not above 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        TearDown();
        fs::remove_all(assets.path());
        SetUp();
        c.breakIt(*this);
        const std::string error = RegisterError();
        ASSERT_FALSE(error.empty()) << "accepted";
        for (const std::string& fragment : c.expected)
            EXPECT_NE(error.find(fragment), std::string::npos) << "'" << fragment << "' not in: " << error;
    }
}

TEST(LevelIdRulesTest, PathSafeIds) {
    using GameCore::Game::Loading::Levels::IsPathSafeId;
    for (const char* id : {"Burger", "Talent_Damage", "Level 1", "a.b", "Perks-2"})
        EXPECT_TRUE(IsPathSafeId(id)) << id;
    for (const char* id :
         {"", ".", "..", "a..b", "a/b", "a\\b", "C:", "x*", "q?", "\"", "<", ">", "|", "tab\there"})
        EXPECT_FALSE(IsPathSafeId(id)) << id;
}

TEST(LevelIdRulesTest, TalentDrawsCostNothingBelow0AndTheFirstNoMoreThanADefeatPays) {
    Platform::Engine engine;
    SceneObject& level = SceneObject::Create("Level");
    level.SetActive(false);  // the rule reads data only; the button never comes on
    auto& draw = SceneObject::CreateChild(level, "DrawButton")
                     .AddComponent<CoreSdk::AutoBattlers::Talents::DrawTalentButton>();
    const std::pair<std::vector<float>, const char*> cases[] = {
        {{5.f, 50.f}, nullptr},
        {{4.f}, nullptr},
        {{5.5f, 1.f}, "DrawButton's first draw costs 5.5"},
        {{}, "DrawButton has no draw price"},
        {{0.f, 10.f}, nullptr},
        {{5.f, -1.f}, "DrawButton has a draw price below 0"},
        {{-5.f}, "DrawButton has a draw price below 0"},
    };
    for (const auto& [prices, expected] : cases) {
        draw._prices = prices;
        std::vector<std::string> errors;
        GameCore::Game::Loading::Levels::CheckTalentDraws(level, errors);
        if (!expected) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            ASSERT_EQ(errors.size(), 1u) << expected;
            EXPECT_NE(errors.front().find(expected), std::string::npos) << errors.front();
        }
    }
}

}  // namespace
