#include "../Ally/BattleLevelTest.h"

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"

namespace BattleTesting {
namespace {

class EnemiesTest : public BattleLevelTest {};

// An enemy walking to the lane's end hits the tower with its kind's damage (saved), dies for
// everyone but its own model, pays no kill income, and leaves its lane before its despawn.
TEST_F(EnemiesTest, AnEnemyReachingTheLaneEndDamagesTheTowerAndDies) {
    Build();
    Platform::Object perk;
    killIncome->income.AddModifier(perk, FloatModifier(3.f, NumericAction::Add));
    const float money = wallet->amount();
    auto& enemy = Enemy({0.f, 0.f, 4.f}, 10.f, 8.f, EnemyKind("Orc", 5.f));
    EXPECT_EQ(row->characters().size(), 1u);
    int diedForOthers = 0;
    int controllerDied = 0;
    enemy.healthModule->onDie.On([&] { ++diedForOthers; });
    enemies->onDie.On([&](Character* c) { controllerDied += c == &enemy; });
    ASSERT_TRUE(engine.StepUntil([&] { return enemy.healthModule->isDead(); }, 64 * 5));
    EXPECT_FLOAT_EQ(Health(*tower), towerHealth - 5.f);
    EXPECT_FLOAT_EQ(tower->damage().value(), 5.f);
    EXPECT_EQ(diedForOthers, 1);
    EXPECT_EQ(controllerDied, 1);
    EXPECT_FLOAT_EQ(wallet->amount(), money) << "no hit killed it";
    EXPECT_TRUE(row->characters().empty());
    EXPECT_TRUE(enemies->models().empty());
    EXPECT_TRUE(enemy.sceneObject().activeSelf());
    engine.StepSeconds(0.5 + kFrame);
    EXPECT_FALSE(enemy.sceneObject().activeSelf()) << "despawned after the remover's delays";
}

TEST_F(EnemiesTest, KillsByHitsPayTheKillIncomeOnce) {
    Build();
    auto& enemy = Enemy({0.f, 0.f, 1.f}, 4.f);
    Ally({0.f, 0.f, 0.f}, Item(2, 5, 1.5f));
    const float start = wallet->amount();
    // Below 1 nothing is paid.
    Platform::Object perk;
    killIncome->income.AddModifier(perk, FloatModifier(0.5f, NumericAction::Add));
    ASSERT_TRUE(engine.StepUntil([&] { return Health(enemy) < 4.f; }, 64 * 5));
    killIncome->income.AddModifier(perk, FloatModifier(3.f, NumericAction::Add));
    ASSERT_TRUE(engine.StepUntil([&] { return enemy.healthModule->isDead(); }, 64 * 5));
    EXPECT_FLOAT_EQ(wallet->amount(), start + 3.f);
    engine.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(wallet->amount(), start + 3.f) << "each killed enemy pays once";
}

// A leaving ally with damage on removal of 1 or more hits the enemies around it (the grid of the
// allies' last tick) instead of puffing away; such kills pay like any other.
TEST_F(EnemiesTest, AreaDamageOnRemovalHitsAroundTheLeavingAlly) {
    Build();
    Platform::Object perk;
    killIncome->income.AddModifier(perk, FloatModifier(1.f, NumericAction::Add));
    auto& target = Enemy({0.f, 0.f, 1.f}, 50.f);
    auto& close = Enemy({1.f, 0.f, 1.f}, 5.f);
    auto& far = Enemy({0.f, 0.f, 9.f}, 5.f);
    auto* remover = CoreSdk::Core::Modules::Modules::Get<Chars::Remover::AllyRemover>();
    ASSERT_TRUE(remover && remover->damageOnRemoveModule());
    remover->damageOnRemoveModule()->damageOnRemove.AddModifier(perk, FloatModifier(5.f, NumericAction::Add));
    const float start = wallet->amount();
    Character& ally = Ally({0.f, 0.f, 0.f}, Item(1, 1, 1.5f));
    ASSERT_TRUE(engine.StepUntil([&] { return ally.healthModule->isDead(); }, 64 * 5));
    engine.StepSeconds(0.25 + kFrame);
    EXPECT_TRUE(close.healthModule->isDead());
    EXPECT_FLOAT_EQ(Health(target), 50.f - 1.f - 5.f);
    EXPECT_FLOAT_EQ(Health(far), 5.f);
    EXPECT_FLOAT_EQ(wallet->amount(), start + 1.f);

    // Below 1 the ally leaves quietly. (This one goes for the far enemy: the near one was handed
    // out last.)
    remover->damageOnRemoveModule()->damageOnRemove.RemoveModifier(perk);
    remover->damageOnRemoveModule()->damageOnRemove.AddModifier(perk,
                                                                FloatModifier(0.5f, NumericAction::Add));
    Character& second = Ally({0.f, 0.f, 0.f}, Item(1, 1, 1.5f));
    ASSERT_TRUE(engine.StepUntil([&] { return second.healthModule->isDead(); }, 64 * 5));
    engine.StepSeconds(0.25 + kFrame);
    EXPECT_FLOAT_EQ(Health(far), 4.f) << "its blow only";
    EXPECT_FLOAT_EQ(Health(target), 50.f - 1.f - 5.f);
}

TEST_F(EnemiesTest, AProvokedEnemyStandsUntilLetGo) {
    Build();
    auto& enemy = Enemy({0.f, 0.f, 10.f}, 10.f, 4.f);
    Character& someone = Fighter({2.f, 0.f, 10.f}, nullptr);
    auto* provocation = enemy.GetComponent<Modules::ProvocationModule>();
    provocation->Provoke(someone);
    engine.StepSeconds(1.0);
    EXPECT_NEAR(enemy.transform().position().z, 10.f, 1e-4f);
    provocation->UnProvoke();
    engine.StepSeconds(1.0);
    EXPECT_LT(enemy.transform().position().z, 9.f);
}

}  // namespace
}  // namespace BattleTesting
