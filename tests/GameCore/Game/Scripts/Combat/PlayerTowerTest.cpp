/*
 * Checks that damage dealt to the player's tower is kept on disk and taken off its health at the
 * next start. Each call to `Run` stands for one launch of the app: it makes a new engine and
 * level, reads the tower's health after the start, lets the test act on the tower, then quits. The
 * launches of one test share nothing but a temporary data folder, so whatever a later `Run` finds
 * has come through the save files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/Engine.h"
#include "Platform/Saves/SaveFiles.h"

namespace {

using GameCore::Game::Scripts::Combat::Damage;
using GameCore::Game::Scripts::Combat::Tower::PlayerTower;
using Platform::Ref;
using Platform::SceneObject;

class PlayerTowerTest : public ::testing::Test {
protected:
    // One run of the app: a level with its tower, started; `play` acts on the tower, then the
    // app quits. Answers the tower's health right after the start.
    float Run(const std::function<void(PlayerTower&)>& play = {}, bool* diedAtStart = nullptr) {
        // The engine lives only for this call, while its data path belongs to the fixture, which
        // is how a second call sees the first one's saves.
        Platform::Engine engine(Platform::EngineSettings{1.0 / 60.0, 0.02, data.path()});
        auto config = std::make_shared<GameCore::Game::Scripts::Level::LevelConfig>();
        config->id = "TowerLevel";
        // The executor is reached through static calls rather than through the engine, so it is
        // reset before each level is built.
        CoreSdk::Core::Api::CallbackExecutor::Reset();
        bool died = false;
        SceneObject& root = engine.Build("level", [config](SceneObject& r) {
            // The root stays switched off while its parts are added and the containers run; it is
            // switched on once the config, scope and health are set.
            r.SetActive(false);
            auto& c = r.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&r.transform())};
            r.AddComponent<GameCore::Game::Scripts::Level::GameLevel>()._config = config;
            SceneObject& t = SceneObject::CreateChild(r, "Tower");
            t.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
            t.AddComponent<PlayerTower>();
            t.AddComponent<Game::Characters::Core::InitModule>();
            t.AddComponent<GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule>()
                ._maxHealth.SetStartValue(20.f);
            t.AddComponent<GameCore::Game::Scripts::Combat::Characters::Modules::DamageModule>();
        });
        root.GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
        root.SetActive(true);
        auto* tower = CoreSdk::Core::Modules::Modules::Get<PlayerTower>();
        EXPECT_NE(tower, nullptr);
        if (!tower) return -1.f;
        // Subscribed before the first step, since saved damage can kill the tower during the start
        // itself.
        tower->healthModule->onDie.On([&died] { died = true; });
        engine.Step();
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        engine.Step();
        // Read before `play`, so the answer shows only what the saves did, never the hits of this
        // run.
        const float health = tower->healthModule->amount();
        if (diedAtStart) *diedAtStart = died;
        if (play) play(*tower);
        engine.SendApplicationQuit();
        return health;
    }

    static void Hit(PlayerTower& tower, float amount) {
        Damage hit(amount, nullptr, tower);
        hit.Apply();
    }

    bool DamageFileExists() const {
        // The folder name repeats the config id set in `Run`; the two must change together.
        return std::filesystem::exists(data.path() / "Saves/TowerLevel/TowerDamage");
    }

    // GoogleTest makes a new fixture for each test, so saves pass between runs but not between
    // tests.
    TestSupport::TempDataFolder data;
};

TEST_F(PlayerTowerTest, TheSavedDamageOutlivesARestartAndHealsDoNotCount) {
    EXPECT_FLOAT_EQ(Run(), 20.f);
    EXPECT_FALSE(DamageFileExists());  // a fresh run writes nothing until the first hit

    Run([](PlayerTower& tower) {
        Hit(tower, 3.f);
        Hit(tower, 4.f);
        // Health goes 20, 17, 13, then 19 with the heal, which stays below the maximum and so
        // counts in full, then 14.
        tower.healthModule->Heal(6.f);
        Hit(tower, 5.f);
        EXPECT_FLOAT_EQ(tower.healthModule->amount(), 20.f - 12.f + 6.f);
        EXPECT_FLOAT_EQ(tower.damage().value(), 12.f);
    });
    EXPECT_TRUE(DamageFileExists());
    // 20 - 12 = 8, not the 14 the last run ended with: the heal is not carried over.
    EXPECT_FLOAT_EQ(Run(), 8.f);
}

TEST_F(PlayerTowerTest, AnOverkillIsSavedInFullAndASavedDeathKillsTheTowerAtStart) {
    Run([](PlayerTower& tower) {
        Hit(tower, 15.f);
        Hit(tower, 15.f);  // only 5 left, the whole hit counts
        EXPECT_TRUE(tower.healthModule->isDead());
        EXPECT_FLOAT_EQ(tower.damage().value(), 30.f);
    });
    bool died = false;
    // The saved 30 exceeds the 20 of health, yet the amount stops at 0 instead of -10.
    EXPECT_FLOAT_EQ(Run({}, &died), 0.f);
    EXPECT_TRUE(died);
}

// A divide-by-0 modifier can make a hit endless: the saved sum saturates at the largest float, as
// a currency does, so that the store never refuses it and the next start still finds the tower dead.
TEST_F(PlayerTowerTest, AnEndlessHitIsSavedAsTheLargestDamage) {
    Run([](PlayerTower& tower) {
        Hit(tower, 3.f);
        Hit(tower, std::numeric_limits<float>::infinity());
        EXPECT_TRUE(tower.healthModule->isDead());
        EXPECT_EQ(tower.damage().value(), std::numeric_limits<float>::max());
    });
    // Checked after the run has quit, so writes made on quitting are covered too.
    EXPECT_TRUE(Platform::SaveFiles::failedFiles().empty());
    bool died = false;
    EXPECT_FLOAT_EQ(Run({}, &died), 0.f);
    EXPECT_TRUE(died);
}

}  // namespace
