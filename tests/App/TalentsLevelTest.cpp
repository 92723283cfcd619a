#include <gtest/gtest.h>

#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Modules/Modules.h"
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

}  // namespace
