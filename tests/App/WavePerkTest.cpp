#include <gtest/gtest.h>

#include <map>
#include <string>

#include "App/GameFixture.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeView.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavePerkGiver.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Math/Random.h"

namespace {

using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectableUpgradeView;
using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
using CoreSdk::Core::Modules::Modules;
using GameCore::Game::Scripts::Combat::Waves::WavePerkGiver;

class WavePerkTest : public AppTesting::GameTest {
protected:
    static float Damage() {
        return Modules::Get<GameCore::Game::Scripts::Items::ItemsController>()->damageModifier.Calculate(
            100.f);
    }
};

// In the shipped first level the waves open a free selection; a scripted tap picks a card, its
// effect shows on its number, and a restart keeps both the perk and the raised cost.
TEST_F(WavePerkTest, TheWavesOpenAFreeSelectionWhosePickAndCostSurviveARestart) {
    Platform::Math::Random::InitState(11);
    {
        auto game = Booted();
        ASSERT_TRUE(RunUntilIdle(*game));
        auto* popup = Modules::Get<SelectUpgradePopUp>();
        auto* giver = Modules::Get<WavePerkGiver>();
        ASSERT_TRUE(popup && giver);
        EXPECT_EQ(giver->cost(), 2);
        const float before = Damage();
        // The driver hands over two waves (the replayed first one never counts): the second opens it.
        auto* starter = Modules::Get<GameCore::Game::Scripts::Combat::Waves::WaveStarter>();
        ASSERT_NE(starter, nullptr);
        game->engine().StepSeconds(3.0);
        starter->StartNextWave();
        game->engine().StepSeconds(1.0);
        EXPECT_TRUE(popup->isHidden());
        starter->StartNextWave();
        game->engine().StepSeconds(0.1);
        ASSERT_FALSE(popup->isHidden()) << "the second counted wave opens the selection";
        EXPECT_EQ(giver->cost(), 3);
        SelectableUpgradeView* card = RollUntilOffered(*game, *popup, "AllyDamage");
        ASSERT_NE(card, nullptr);
        // The selection's sounds: its show, the spin's ticks and a stop per reel.
        std::map<std::string, int> plays;
        for (const auto& r : game->engine().System<Platform::AudioSystem>().record()) {
            if (r.action == Platform::AudioAction::Play) ++plays[r.clip];
        }
        EXPECT_EQ(plays["PerkShow"], 1);
        EXPECT_GT(plays["PerkTick"], 2);
        EXPECT_GE(plays["PerkReelStop"], 1);
        auto& driver = Platform::ScriptedInput::current();
        ASSERT_TRUE(driver.TapUi(card->sceneObject()));
        ASSERT_TRUE(driver.RunUntilIdle(game->engine()));
        ASSERT_TRUE(popup->isHidden());
        game->engine().StepSeconds(0.5);
        EXPECT_NEAR(Damage(), before * 1.15f, 1e-3f);
        game->Quit();
    }
    EXPECT_EQ(Disk<int>(WavePerkGiver::kIndexKey, "Level1", -1), 1);

    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    EXPECT_NEAR(Damage(), 100.f * 1.15f, 1e-3f);
    EXPECT_EQ(Modules::Get<WavePerkGiver>()->cost(), 3);
}

}  // namespace
