#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesController.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
#include "GameCore/Game/Scripts/Combat/Field/RowTeam.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "GameCore/Game/Support/LevelHarness.h"
#include "Platform/Core/Engine.h"
#include "Platform/Devices/PublisherSdk.h"
#include "Platform/Math/Random.h"

namespace WaveTesting {

namespace Chars = ::Game::Characters::Core;
namespace Modules = GameCore::Game::Scripts::Combat::Characters::Modules;
using namespace GameCore::Game::Scripts;
using Chars::Character;
using Platform::Ref;
using Platform::SceneObject;

// A level started as the game starts one, on `lanes` long lanes (enemies need minutes to walk
// them) with the tower at their end, and the waves given by the test. Frames of 1/64 s.
class WaveLevelTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;
    static constexpr const char* kLevelId = "WaveTest";

    WaveLevelTest() : engine(harness.engine) {}

    void SetUp() override { Platform::Math::Random::InitState(7); }

    // Waves as authored in a level config: one wave per entry, each "Grunt" x amount.
    static nlohmann::json Waves(const std::vector<int>& amounts) {
        nlohmann::json waves = nlohmann::json::array();
        for (int a : amounts) {
            waves.push_back(
                {{"unitsData", nlohmann::json::array({{{"character", "Grunt"}, {"amount", a}}})}});
        }
        return waves;
    }

    // The level's shop data; tests edit it before Build. No wave perk comes within a test's waves.
    nlohmann::json levelData = nlohmann::json::parse(R"({
        "wavePerks": {"levelCost": [1000]},
        "battle": {"allyUpdateDelay": 0, "enemyUpdateDelay": 0},
        "waves": {"rowsRange": [1, 1], "inRowDelayRange": [0.25, 0.25], "newRowDelayRange": [0.25, 0.25],
                  "enemies": [{"id": "Grunt", "health": 10, "destinationDamage": 10, "speed": 0.1, "poolSize": 30}]},
        "levelEnd": {"applyDuration": 1, "showDelay": 0.65}
    })");
    float towerHealth = 100.f;

    void Build(const nlohmann::json& waves, int lanes = 3) {
        nlohmann::json shop = levelData;
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < lanes; ++i) {
            rows.push_back({{"start", {3.f * i, 0.f, 100.f}}, {"end", {3.f * i, 0.f, 0.f}}});
        }
        shop["combat"] = {{"enterPoint", {0, 0, 0}},
                          {"towerPosition", {0, 0, -1}},
                          {"towerHealth", towerHealth},
                          {"rows", rows}};
        harness.CompleteTutorials();
        level = &harness.Start({{"id", kLevelId}, {"waves", waves}}, shop);
        using CoreSdk::Core::Modules::Modules;
        starter = Modules::Get<Combat::Waves::WaveStarter>();
        field = Modules::Get<Combat::Field::CombatField>();
        tower = Modules::Get<Combat::Tower::PlayerTower>();
        gameLevel = Modules::Get<Level::GameLevel>();
        pause = Modules::Get<CoreSdk::Core::Pause::PauseManager>();
        ASSERT_TRUE(starter && field && tower && gameLevel && pause);
    }

    // Destroys the level and deletes its save folder, so that the next Build starts fresh.
    void TearDownLevel() {
        harness.Destroy();
        level = nullptr;
        GameCore::Game::Scripts::Misc::ReloadLevelButton::ClearLevelSaves(kLevelId);
    }

    // Every enemy on the lanes now, in lane order.
    std::vector<Character*> OnField() const {
        std::vector<Character*> out;
        for (auto* row : field->enemyRows()) {
            for (const auto& c : row->characters()) {
                if (c) out.push_back(c.get());
            }
        }
        return out;
    }
    // Kills `n` enemies of the field by hits (the first ones found).
    void Kill(int n) {
        for (Character* c : OnField()) {
            if (n-- <= 0) break;
            c->healthModule->Damage(1000.f);
        }
    }
    std::vector<std::string> designEvents() { return engine.System<Platform::PublisherSdk>().designEvents(); }

    LevelTesting::LevelHarness harness;
    Platform::Engine& engine;
    SceneObject* level = nullptr;
    Combat::Waves::WaveStarter* starter = nullptr;
    Combat::Field::CombatField* field = nullptr;
    Combat::Tower::PlayerTower* tower = nullptr;
    Level::GameLevel* gameLevel = nullptr;
    CoreSdk::Core::Pause::PauseManager* pause = nullptr;
};

}  // namespace WaveTesting
