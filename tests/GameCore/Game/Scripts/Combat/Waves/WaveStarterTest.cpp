#include <string>
#include <vector>

#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacterConfig.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveConfigCollection.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveHeal.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveSlider.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavesIncome.h"
#include "Platform/Saves/SaveFiles.h"
#include "Platform/UI/Label.h"
#include "WaveLevelTest.h"

namespace WaveTesting {
namespace {

class WaveStarterTest : public WaveLevelTest {
protected:
    // Steps until the wave in play has spawned all it queued (or the time runs out).
    bool SpawnAll(double seconds = 30.0) {
        return engine.StepUntil(
            [&] {
                const auto* spawn = starter->currentWaveSpawn();
                return spawn && spawn->spawnLeft() == 0;
            },
            static_cast<int>(seconds * 64));
    }
    std::string Counter() {
        auto* slider = level->GetComponentInChildren<Combat::Waves::WaveSlider>(true);
        return slider && slider->_waveLabel ? slider->_waveLabel->text() : std::string();
    }
};

// A fresh level of N = 3 waves plays waves[0] twice: N + 1 waves. The saved number, the counter
// on screen and the analytics each count them their own way.
TEST_F(WaveStarterTest, AFreshLevelPlaysItsFirstWaveTwiceAndCompletesAfterTheLast) {
    Build(Waves({1, 2, 3}));
    int starts = 0;
    starter->onStartNewWave.On([&] { ++starts; });
    bool completed = false;
    gameLevel->onComplete.On([&] { completed = true; });

    engine.StepSeconds(2.0 - 2 * kFrame);
    EXPECT_EQ(starts, 0) << "the first wave starts 2 s after switch-on";
    engine.StepSeconds(4 * kFrame);
    ASSERT_EQ(starts, 1);

    std::vector<int> played;  // the size of each wave played
    std::vector<int> saved;   // the saved number during each
    std::vector<std::string> counters;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(SpawnAll());
        played.push_back(starter->currentWaveSpawn()->targetCount);
        saved.push_back(starter->wave());
        counters.push_back(Counter());
        Kill(static_cast<int>(OnField().size()));
    }
    EXPECT_EQ(played, (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(saved, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(counters, (std::vector<std::string>{"Wave 1/4", "Wave 2/4", "Wave 3/4", "Wave 4/4"}));
    EXPECT_EQ(starter->wave(), 4);
    EXPECT_TRUE(completed) << "the fourth hand-over completes the level";
    EXPECT_EQ(starts, 4) << "no wave signal at completion";
    const std::string id = kLevelId;
    EXPECT_EQ(designEvents(),
              (std::vector<std::string>{
                  id + "_Wave_1_Completed", id + ":Wave:1_Completed", id + "_Wave_2_Completed",
                  id + ":Wave:2_Completed", id + "_Wave_3_Completed", id + ":Wave:3_Completed",
                  id + "_Wave_4_Completed", id + ":Wave:4_Completed", id + ":Complete"}));
    EXPECT_EQ(Platform::SaveFiles::LoadDirect<int>(
                  "CurrentWave", -1, Marvek::Core::Utilities::SavePaths::GetLevelDefaultFile(kLevelId)),
              -1)
        << "the level end clears the run state, so a relaunch replays the level";
}

// A resumed level restarts the wave that was in play; a saved number past the last completes.
TEST_F(WaveStarterTest, AResumedLevelRestartsItsWave) {
    const std::string file = Marvek::Core::Utilities::SavePaths::GetLevelDefaultFile(kLevelId);
    Platform::SaveFiles::SaveDirect<int>("CurrentWave", 2, file);
    Build(Waves({1, 2, 3}));
    engine.StepSeconds(2.0 + 2 * kFrame);
    ASSERT_TRUE(SpawnAll());
    EXPECT_EQ(starter->currentWaveSpawn()->targetCount, 2) << "waves[1] again, from its start";
    EXPECT_TRUE(designEvents().empty()) << "no event before its hand-over";
    Kill(2);
    EXPECT_EQ(starter->wave(), 3);
    ASSERT_FALSE(designEvents().empty());
    EXPECT_EQ(designEvents().front(), std::string(kLevelId) + "_Wave_3_Completed");
}

TEST_F(WaveStarterTest, ASavedNumberPastTheLastCompletesTheLevelAtStart) {
    Platform::SaveFiles::SaveDirect<int>("CurrentWave", 4,
                                         Marvek::Core::Utilities::SavePaths::GetLevelDefaultFile(kLevelId));
    Build(Waves({1, 2, 3}));
    bool completed = false;
    gameLevel->onComplete.On([&] { completed = true; });
    engine.StepSeconds(2.0 + 2 * kFrame);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(OnField().empty());
}

// A fresh level replays its first wave; with no wave at all there is none to replay, and the
// start goes past the last at once.
TEST_F(WaveStarterTest, ALevelWithoutWavesCompletesAtStart) {
    Build(nlohmann::json::array());
    bool completed = false;
    gameLevel->onComplete.On([&] { completed = true; });
    engine.StepSeconds(2.0 + 2 * kFrame);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(OnField().empty());
}

// The next wave starts once the dead part of the wave in play passes its threshold (or fewer
// than two are left): 0.3 up to 4 enemies, 0.55 up to 9, 0.65 up to 19, 0.7 above.
TEST_F(WaveStarterTest, HandOverThresholds) {
    struct Case {
        int size;
        int notYet;  // deaths that do not hand over
    };
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{4, 1}, Case{9, 4}, Case{10, 6}, Case{20, 14}}) {
        SCOPED_TRACE(c.size);
        TearDownLevel();
        Build(Waves({c.size, 1}));
        engine.StepSeconds(2.0 + 2 * kFrame);
        ASSERT_TRUE(SpawnAll(c.size * 0.5 + 2.0));
        int starts = 0;
        starter->onStartNewWave.On([&] { ++starts; });
        Kill(c.notYet);
        EXPECT_EQ(starts, 0) << c.notYet << " of " << c.size << " dead";
        Kill(1);
        EXPECT_EQ(starts, 1) << c.notYet + 1 << " of " << c.size << " dead";
    }
}

// From saved wave 9 on, spawned enemies walk ×1.35 and get ×1.5 maximum health, with their
// current health unchanged; at 8 nothing changes.
TEST_F(WaveStarterTest, LateWavesBuffSpawnedEnemies) {
    for (int savedWave : {8, 9}) {
        SCOPED_TRACE(savedWave);
        TearDownLevel();
        Platform::SaveFiles::SaveDirect<int>(
            "CurrentWave", savedWave, Marvek::Core::Utilities::SavePaths::GetLevelDefaultFile(kLevelId));
        Build(Waves(std::vector<int>(12, 2)));
        engine.StepSeconds(2.0 + 0.5 + 2 * kFrame);
        std::vector<Character*> enemies = OnField();
        ASSERT_FALSE(enemies.empty());
        Character& enemy = *enemies.front();
        const bool late = savedWave >= 9;
        EXPECT_FLOAT_EQ(enemy.healthModule->maxHealthAmount(), late ? 15.f : 10.f);
        EXPECT_FLOAT_EQ(enemy.healthModule->amount(), 10.f);
        EXPECT_FLOAT_EQ(enemy.movement->speed().Value(), late ? 0.1f * 1.35f : 0.1f);
        Kill(1);
        EXPECT_FLOAT_EQ(enemy.healthModule->maxHealthAmount(), 10.f) << "a counted death drops the buff";
    }
}

// Lane groups never pick from an empty list: a group may cover every lane, and a one-lane level
// spawns all its enemies.
TEST_F(WaveStarterTest, GroupsCoveringEveryLaneSpawnTheWholeWave) {
    struct Case {
        int lanes;
        int groupLanes;
    };
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{3, 2}}) {
        SCOPED_TRACE(std::to_string(c.lanes) + " lanes, groups of " + std::to_string(c.groupLanes));
        TearDownLevel();
        levelData["waves"]["rowsRange"] = {c.groupLanes, c.groupLanes};
        Build(Waves({6}), c.lanes);
        engine.StepSeconds(2.0 + 2 * kFrame);
        ASSERT_TRUE(SpawnAll(20.0));
        EXPECT_EQ(OnField().size(), 6u);
        std::vector<int> perLane;
        for (auto* row : field->enemyRows()) perLane.push_back(static_cast<int>(row->characters().size()));
        if (c.groupLanes == c.lanes) {
            EXPECT_EQ(perLane, std::vector<int>(static_cast<std::size_t>(c.lanes), 6 / c.lanes))
                << "each group puts one enemy into each lane";
        }
    }
}

// An enemy the level does not declare (the boot refuses it) is left out of its wave, which still
// hands over.
TEST_F(WaveStarterTest, AnEnemyWithoutAPoolIsSkippedAndTheWaveStillHandsOver) {
    nlohmann::json waves = Waves({1, 1});
    waves[0]["unitsData"].push_back({{"character", "Ghost"}, {"amount", 3}});
    Build(waves);
    engine.StepSeconds(2.0 + 2 * kFrame);
    ASSERT_TRUE(SpawnAll());
    EXPECT_EQ(starter->currentWaveSpawn()->targetCount, 1);
    int starts = 0;
    starter->onStartNewWave.On([&] { ++starts; });
    Kill(1);
    EXPECT_EQ(starts, 1);
}

// While paused the routine only waits: the delay resumes where it stopped.
TEST_F(WaveStarterTest, PauseHoldsSpawning) {
    Build(Waves({3}));
    engine.StepSeconds(2.0 + 2 * kFrame);
    Platform::Object holder;
    pause->Pause(holder);
    engine.StepSeconds(10.0);
    EXPECT_TRUE(OnField().empty()) << "the first spawn waits 0.5 s of unpaused time";
    pause->Unpause(holder);
    engine.StepSeconds(0.5 + 2 * kFrame);
    EXPECT_EQ(OnField().size(), 1u);
}

// Every new wave heals the tower by the heal value, from 1 up; a dead tower stays dead.
TEST_F(WaveStarterTest, NewWavesHealTheTowerFromAHealOfOne) {
    Build(Waves({1, 1, 1}));
    auto* heal = CoreSdk::Core::Modules::Get<Combat::Waves::WaveHeal>();
    ASSERT_NE(heal, nullptr);
    Platform::Object perk;
    heal->heal.AddModifier(perk, FloatModifier(0.5f, NumericAction::Add));
    tower->healthModule->Damage(30.f);
    engine.StepSeconds(2.0 + 2 * kFrame);
    EXPECT_FLOAT_EQ(tower->healthModule->amount(), 70.f) << "below 1 heals nothing";
    heal->heal.AddModifier(perk, FloatModifier(12.f, NumericAction::Add));
    ASSERT_TRUE(SpawnAll());
    Kill(1);
    EXPECT_FLOAT_EQ(tower->healthModule->amount(), 82.f);
    tower->healthModule->Damage(100.f);
    starter->StartNextWave();  // the defeat pauses the spawning: start one by hand
    EXPECT_FLOAT_EQ(tower->healthModule->amount(), 0.f);
    EXPECT_TRUE(tower->healthModule->isDead());
}

// Every new wave pays the wave income into the soft currency with its earned event, both plays
// of the first wave included; an income below 1 pays nothing.
TEST_F(WaveStarterTest, NewWavesPayTheWaveIncomeFromAnIncomeOfOne) {
    Build(Waves({1, 1, 1}));
    auto* income = CoreSdk::Core::Modules::Get<Combat::Waves::WavesIncome>();
    auto* soft = CoreSdk::Core::Modules::Get<CoreSdk::Core::Currencies::SoftCurrencyModel>();
    ASSERT_TRUE(income && soft);
    soft->SetNewAmount(100.f);
    std::vector<float> earned;
    soft->earned.On([&](const float& x) { earned.push_back(x); });
    Platform::Object perk;
    income->income.AddModifier(perk, FloatModifier(12.f, NumericAction::Add));

    engine.StepSeconds(2.0 + 2 * kFrame);
    EXPECT_FLOAT_EQ(soft->amount(), 112.f) << "the first play of the first wave pays";
    ASSERT_TRUE(SpawnAll());
    Kill(1);
    EXPECT_EQ(starter->wave(), 1) << "the first wave's replay";
    EXPECT_FLOAT_EQ(soft->amount(), 124.f);
    EXPECT_EQ(earned, (std::vector<float>{12.f, 12.f}));

    income->income.AddModifier(perk, FloatModifier(0.5f, NumericAction::Add));
    ASSERT_TRUE(SpawnAll());
    Kill(1);
    EXPECT_EQ(starter->wave(), 2);
    EXPECT_FLOAT_EQ(soft->amount(), 124.f) << "below 1 pays nothing";
    EXPECT_EQ(earned.size(), 2u);
}

}  // namespace
}  // namespace WaveTesting
