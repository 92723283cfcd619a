/*
 * Checks the arithmetic behind production income, from whole cycles to wallet payments and the
 * estimate over a time span. The static helpers are tested alone; the other tests build the shop,
 * set a product's income with Pay, add modifiers and read the results back. Whole numbers come
 * from truncation, while the wallet keeps the fraction.
 */
#include <gtest/gtest.h>

#include <limits>

#include "../Orders/ShopLevelTest.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesDieIncome.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavesIncome.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"

namespace {

using GameCore::Game::Scripts::Income::IncomeManager;
using Platform::Ref;
using Platform::SceneObject;

TEST(IncomeCycles, AProductionOfNoTimeCyclesAsOftenAsAnIntCanCount) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        float time;
        float duration;
        int cycles;
    };
    // 59.9 / 4 is 14.975 and counts as 14, since an unfinished cycle earns nothing. Zero and
    // negative durations give the int maximum even for a time of 0, where the plain division would
    // be NaN. 1e30 / 1e-30 exceeds the float range and is capped too.
    for (const Case& c : {Case{60.f, 4.f, 15}, Case{59.9f, 4.f, 14}, Case{60.f, 0.f, kMax},
                          Case{60.f, -2.f, kMax}, Case{0.f, 0.f, kMax}, Case{1e30f, 1e-30f, kMax}}) {
        EXPECT_EQ(IncomeManager::CycleCount(c.time, c.duration), c.cycles) << c.time << " / " << c.duration;
    }
    EXPECT_EQ(IncomeManager::TruncateToInt(7.6f), 7);
    EXPECT_EQ(IncomeManager::TruncateToInt(-7.6f), -7);
    EXPECT_EQ(IncomeManager::TruncateToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

// The shop of the order loop's tests, with its single Burger point (production 1 s).
class IncomeManagerTest : public ShopTesting::ShopLevelTest {};

TEST_F(IncomeManagerTest, TheDeliveryTextIsTruncatedWhileTheWalletGetsTheWholeIncome) {
    Build();
    auto burger = Item("Burger");
    Pay("Burger", 5.f);
    // 5 × 1.52 = 7.6, which GetIncome reports as 7 while Sell pays the full 7.6.
    income->ApplyModifier(*income, FloatModifier(1.52f, NumericAction::Multiply), "Burger");
    EXPECT_EQ(income->GetIncome(*burger), 7);
    const float before = wallet->amount();
    income->Sell(*burger);
    EXPECT_FLOAT_EQ(wallet->amount() - before, 7.6f);
}

TEST_F(IncomeManagerTest, AModifierForAllReachesOnlyTheModelsThatExist) {
    Build();
    auto burger = Item("Burger");
    auto soda = Item("Soda");
    Pay("Burger", 2.f);
    int changes = 0;
    income->onChange.On([&changes](GameCore::Game::Scripts::Income::IncomeModel*) { ++changes; });
    const std::size_t models = income->models().size();
    // Without an item name the modifier goes to the models made so far, with one change signal for
    // each; Burger becomes 2 + 3 = 5.
    income->ApplyModifier(*income, FloatModifier(3.f, NumericAction::Add));
    EXPECT_EQ(changes, static_cast<int>(models));
    EXPECT_EQ(income->GetIncome(*burger), 5);
    if (models == 1) {
        EXPECT_EQ(income->GetIncome(*soda), 0);  // made later: without it
    }
}

TEST_F(IncomeManagerTest, TheEstimateCountsPlacesIncomeCyclesAndWorkers) {
    producers = {ProducerSetup{.item = "Burger", .duration = 4.f}};
    Build();
    Pay("Burger", 10.f);
    const std::size_t workers = world->workers().size();
    ASSERT_GE(workers, 1u);
    ASSERT_EQ(world->points().size(), 1u);
    // One point with a 4 s production fits 15 cycles into 60 s, each worth 10, multiplied by the
    // number of workers.
    EXPECT_FLOAT_EQ(income->GetTimeIncome(60.f), 10.f * 15.f * static_cast<float>(workers));

    // Kill and wave incomes join the estimate; a production of no time saturates, never wraps.
    auto& kill =
        SceneObject::Create("kill").AddComponent<Game::Characters::Core::Enemies::EnemiesDieIncome>();
    auto& waves =
        SceneObject::Create("waves").AddComponent<GameCore::Game::Scripts::Combat::Waves::WavesIncome>();
    income->killIncome = Ref<Game::Characters::Core::Enemies::EnemiesDieIncome>(&kill);
    income->wavesIncome = Ref<GameCore::Game::Scripts::Combat::Waves::WavesIncome>(&waves);
    kill.income.SetStartValue(2.f);
    waves.income.SetStartValue(3.f);
    // Kill income counts once per customer the shop can hold, wave income just once.
    const float extra = 2.f * static_cast<float>(customers->maxCustomers().Value()) + 3.f;
    EXPECT_FLOAT_EQ(income->GetTimeIncome(60.f), 10.f * 15.f * static_cast<float>(workers) + extra);
    world->producersContainer.speed.AddModifier(*income, FloatModifier(0.f, NumericAction::Multiply));
    // The int maximum is about 2.1e9 before the income of 10 multiplies it, so the bound below is
    // loose but still fails on a wrapped, negative result.
    const float saturated = income->GetTimeIncome(60.f);
    EXPECT_GT(saturated, 1e9f);
}

}  // namespace
