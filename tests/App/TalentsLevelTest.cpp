#include <gtest/gtest.h>

#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "GameFixture.h"

namespace {

using CoreSdk::AutoBattlers::Talents::TalentsManager;

class TalentsLevelTest : public AppTesting::GameTest {};

// The shipped level holds the talents of the shipped collection, with the counts saved in
// the game folder, and an owned talent changes the level's numbers once per copy.
TEST_F(TalentsLevelTest, TheShippedLevelHoldsTheSavedTalentsAndTheirCopiesApply) {
    WriteDisk<int>("Talent_Damage", "Saves/Game/Talents.save", 2);
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    auto* talents = CoreSdk::Core::Modules::Get<TalentsManager>();
    ASSERT_NE(talents, nullptr);
    ASSERT_FALSE(talents->models().empty());
    auto* damage = talents->GetModel("Talent_Damage");
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->count(), 2);

    auto* items = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Items::ItemsController>();
    ASSERT_NE(items, nullptr);
    const float before = items->damageModifier.Calculate(100.f);
    damage->Apply();
    EXPECT_NEAR(items->damageModifier.Calculate(100.f), before * 1.21f, 1e-3f);
}

// Two copies of the shipped wave-income talent (5 each) pay 10 soft currency at every new wave
// of the shipped level, from the first play of its first wave on.
TEST_F(TalentsLevelTest, TheWaveIncomeTalentPaysAtEveryNewWave) {
    WriteDisk<int>("Talent_WaveIncome", "Saves/Game/Talents.save", 2);
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    auto* starter = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Combat::Waves::WaveStarter>();
    auto* soft = CoreSdk::Core::Modules::Get<CoreSdk::Core::Currencies::SoftCurrencyModel>();
    ASSERT_TRUE(starter && soft);
    // Read around every other listener of the wave start.
    float before = 0.f;
    std::vector<float> paid;
    auto first = starter->onStartNewWave.On([&] { before = soft->amount(); });
    first->Priority(100);
    auto last = starter->onStartNewWave.On([&] { paid.push_back(soft->amount() - before); });
    last->Priority(-100);
    ASSERT_TRUE(game->engine().StepUntil(
        [&] {
            PickOfferedPerk(*game);
            return paid.size() >= 2;
        },
        60 * 240));
    EXPECT_EQ(paid, (std::vector<float>{10.f, 10.f})) << "the first wave and its replay";
}

}  // namespace
