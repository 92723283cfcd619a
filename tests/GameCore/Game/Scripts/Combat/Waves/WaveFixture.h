/*
 * Builds a playable battle level inside a test engine and gives wave tests direct pointers to its
 * main modules. The constructor boots analytics, SetUp fixes the random seed, and each test then
 * calls Build with its waves. Build assembles the level while it is inactive, runs its module
 * container, switches it on and looks the modules up. Changes to levelData, towerHealth or
 * extraParts must therefore come before Build. A test that wants a second level calls
 * TearDownLevel and then Build again.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CoreSdk/Core/Analytics/AnalyticsInstaller.h"
#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/CrossSceneContainer.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "CoreSdk/Core/Tools/Haptic/HapticInstaller.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Loading/Levels/BattleBuilder.h"
#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "GameCore/Game/Loading/Levels/WavesBuilder.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesController.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatRow.h"
#include "GameCore/Game/Scripts/Combat/Field/RowTeam.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Installers/SceneInstancesInstaller.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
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

// A level with the boot's analytics, `lanes` long lanes (enemies need minutes to walk them), the
// tower, the battle's modules and the waves and level end through their level builder parts.
// Frames of 1/64 s.
class WaveFixture : public ::testing::Test {
protected:
    // 1/64 is exact in binary floating point, so adding up frames brings no rounding drift; 64
    // steps make one second.
    static constexpr double kFrame = 1.0 / 64.0;
    // Used both as the config's id and as the key for clearing saves, so the two cannot drift
    // apart.
    static constexpr const char* kLevelId = "WaveTest";

    WaveFixture() : engine(Platform::EngineSettings{kFrame, 0.02, data.path()}) {
        // Keeps the SDK's start to a single frame, so analytics can load within the short wait
        // below.
        engine.System<Platform::PublisherSdk>().initializationFrames(1);
        engine.Build("boot", [](SceneObject& boot) {
            boot.AddComponent<CoreSdk::Core::Modules::CrossSceneContainer>();
            boot.AddComponent<CoreSdk::Core::Analytics::DebugAnalyticsInstaller>();
            boot.AddComponent<CoreSdk::Core::Tools::Haptic::HapticInstaller>();
        });
        // Steps until analytics reports itself loaded, so levels are built after the boot as in a
        // running app. The module may not be registered yet, hence the null check.
        engine.StepUntil(
            [] {
                auto* a = CoreSdk::Core::Modules::Get<CoreSdk::Core::Analytics::IAnalytics>();
                return a && a->isLoaded();
            },
            10);
    }

    // A fixed seed makes random picks repeat from run to run. Fixtures that override SetUp call
    // this one first.
    void SetUp() override { Platform::Math::Random::InitState(7); }

    // Waves as authored in a level config: one wave per entry, each "Grunt" x amount.
    static nlohmann::json Waves(const std::vector<int>& amounts) {
        // Waves({1, 2}) gives two waves, the first with one Grunt and the second with two; an
        // empty list gives an empty array.
        nlohmann::json waves = nlohmann::json::array();
        for (int a : amounts) {
            // nlohmann reads a brace list of string-keyed pairs as an object, so json::array
            // spells out that unitsData is a list, even with a single entry.
            waves.push_back(
                {{"unitsData", nlohmann::json::array({{{"character", "Grunt"}, {"amount", a}}})}});
        }
        return waves;
    }

    // Both ends of each range are equal, which takes chance out of the row count and the delays;
    // 0.25 s is 16 frames. Tests may add or change sections before Build, as the level parts read
    // them while the level is being built.
    nlohmann::json levelData = nlohmann::json::parse(R"({
        "battle": {"allyUpdateDelay": 0, "enemyUpdateDelay": 0},
        "waves": {"rowsRange": [1, 1], "inRowDelayRange": [0.25, 0.25], "newRowDelayRange": [0.25, 0.25],
                  "enemies": [{"id": "Grunt", "health": 10, "destinationDamage": 10, "speed": 0.1, "poolSize": 30}]},
        "levelEnd": {"applyDuration": 1, "showDelay": 0.65}
    })");
    // Read once, when Build creates the tower; a later change affects only the next Build.
    float towerHealth = 100.f;
    // More level parts, built after the waves and the level end.
    std::function<void(const GameCore::Game::Loading::Levels::LevelBuildContext&)> extraParts;

    // Returns void because the ASSERT at its end needs that. A failed ASSERT leaves only this
    // function, so a caller that goes on to use the pointers should check HasFatalFailure() first.
    void Build(const nlohmann::json& waves, int lanes = 3) {
        auto config = std::make_shared<Level::LevelConfig>();
        config->id = kLevelId;
        // The waves travel in the config, while the battle, enemy and level end settings come from
        // levelData.
        config->waves = waves;
        levelConfig = config;
        // Puts the callback executor back to its starting state before a level is built; it is
        // initialized again only after the new level's first step.
        CoreSdk::Core::Api::CallbackExecutor::Reset();
        SceneObject& root = engine.Build("level", [this, lanes](SceneObject& r) {
            // Inactive until the container has run, so components do not start before the modules
            // they look up are there.
            r.SetActive(false);
            auto& c = r.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
            // Build runs the container by hand, at a known point between assembling the level and
            // switching it on.
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&r.transform())};
            r.AddComponent<Installers::SceneInstancesInstaller>();
            r.AddComponent<Level::GameLevel>()._config = levelConfig;
            r.AddComponent<CoreSdk::Core::Pool::SceneFabrics>();
            SceneObject::CreateChild(r, "mover")
                .AddComponent<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>();
            SceneObject& field = SceneObject::CreateChild(r, "field");
            SceneObject& enter = SceneObject::CreateChild(field, "enter");
            field.AddComponent<Combat::Field::CombatField>()._enterPoint =
                Ref<Platform::Transform>(&enter.transform());
            for (int i = 0; i < lanes; ++i) {
                SceneObject& rowObject = SceneObject::CreateChild(field, "row" + std::to_string(i));
                auto& row = rowObject.AddComponent<Combat::Field::CombatRow>();
                SceneObject& start = SceneObject::CreateChild(rowObject, "start");
                // Lanes lie 3 apart along x and run from z = 100 down to 0: lane 2 goes from (6,
                // 0, 100) to (6, 0, 0). At the Grunts' speed of 0.1 they stay on the lane
                // throughout a test.
                start.transform().position({3.f * i, 0.f, 100.f});
                SceneObject& end = SceneObject::CreateChild(rowObject, "end");
                end.transform().position({3.f * i, 0.f, 0.f});
                row._enemyStartPoint = Ref<Platform::Transform>(&start.transform());
                row._enemyEndPoint = Ref<Platform::Transform>(&end.transform());
            }
            SceneObject& tower = SceneObject::CreateChild(field, "PlayerTower");
            // One unit past the end of lane 0, so the enemies' end points lie in front of the
            // tower.
            tower.transform().position({0.f, 0.f, -1.f});
            tower.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
            tower.AddComponent<Combat::Tower::PlayerTower>();
            tower.AddComponent<Chars::InitModule>();
            tower.AddComponent<Modules::HealthModule>()._maxHealth.SetStartValue(towerHealth);
            tower.AddComponent<Modules::DamageModule>();
            SceneObject& shop = SceneObject::CreateChild(r, "shop");
            GameCore::Game::Loading::Levels::LevelBuildContext context{r,       *levelConfig, levelData,
                                                                       nullptr, shop,         field};
            // The parts are added inside the build callback, so their modules are already under
            // the root when the container runs. extraParts goes last and can rely on the battle,
            // waves and level end being there.
            GameCore::Game::Loading::Levels::BuildBattle(context);
            GameCore::Game::Loading::Levels::BuildWaves(context);
            GameCore::Game::Loading::Levels::BuildLevelEnd(context);
            if (extraParts) extraParts(context);
        });
        // Must come before SetActive(true) and before the Modules::Get calls below, which find
        // what this run registers.
        root.GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
        root.SetActive(true);
        engine.Step();
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        level = &root;
        using CoreSdk::Core::Modules::Modules;
        // Looked up afresh on each Build, since the pointers belong to the level just built.
        // TearDownLevel clears only level, so use the others again only after the next Build.
        starter = Modules::Get<Combat::Waves::WaveStarter>();
        field = Modules::Get<Combat::Field::CombatField>();
        tower = Modules::Get<Combat::Tower::PlayerTower>();
        gameLevel = Modules::Get<Level::GameLevel>();
        pause = Modules::Get<CoreSdk::Core::Pause::PauseManager>();
        ASSERT_TRUE(starter && field && tower && gameLevel && pause);
    }

    // Destroys the level and deletes its save folder, so that the next Build starts fresh.
    void TearDownLevel() {
        // The level is destroyed before its saves are deleted, so no live object of it can write
        // into the folder afterwards. The null check allows a call with no level built.
        if (level) engine.DestroyImmediate(*level);
        level = nullptr;
        GameCore::Game::Scripts::Misc::ReloadLevelButton::ClearLevelSaves(kLevelId);
    }

    // Every enemy on the lanes now, in lane order.
    std::vector<Character*> OnField() const {
        std::vector<Character*> out;
        for (auto* row : field->enemyRows()) {
            for (const auto& c : row->characters()) {
                // Skips references that no longer point to a character, so callers can use each
                // result without a null check.
                if (c) out.push_back(c.get());
            }
        }
        return out;
    }
    // Kills `n` enemies of the field by hits (the first ones found).
    void Kill(int n) {
        // Walks the list OnField returned, not the rows themselves, so a death that takes a
        // character off its row cannot upset the loop. With fewer than n enemies all of them are
        // hit; with n at 0 or below, none.
        for (Character* c : OnField()) {
            if (n-- <= 0) break;
            // Far above the Grunts' health of 10, so a single hit kills.
            c->healthModule->Damage(1000.f);
        }
    }
    // Returned by value, so a test can keep a list and compare it with a later one.
    std::vector<std::string> designEvents() { return engine.System<Platform::PublisherSdk>().designEvents(); }

    // Must stay declared before engine: members are built in this order, and the engine's settings
    // take data.path(). The reverse order at destruction keeps the folder until the engine is
    // gone.
    TestSupport::TempDataFolder data;
    Platform::Engine engine;
    std::shared_ptr<const Level::LevelConfig> levelConfig;
    // Points at an object owned by the engine; null before the first Build and after
    // TearDownLevel.
    SceneObject* level = nullptr;
    Combat::Waves::WaveStarter* starter = nullptr;
    Combat::Field::CombatField* field = nullptr;
    Combat::Tower::PlayerTower* tower = nullptr;
    Level::GameLevel* gameLevel = nullptr;
    CoreSdk::Core::Pause::PauseManager* pause = nullptr;
};

}  // namespace WaveTesting
