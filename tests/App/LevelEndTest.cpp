#include <gtest/gtest.h>

#include <string>

#include "App/GameFixture.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/Sounds/Ambient.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Level/Fx/LevelRewardView.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Level/LevelFailPopup.h"
#include "GameCore/Game/Scripts/Level/LevelFinisher.h"
#include "GameCore/Game/Scripts/Level/LevelManager.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Devices/PublisherSdk.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/UI/Label.h"

using namespace AppTesting;
using Game::Level::LevelCompletePopup;
using Platform::SceneObject;

namespace {

constexpr const char* kCurrencies = "Saves/CrossLevel/Currencies.save";
constexpr const char* kDefault = "Saves/CrossLevel/Default.save";

// The level end of the shipped first level, reached directly: the level completes, or the tower
// is hit to death.
class LevelEndTest : public GameTest {
protected:
    void Start() {
        game = Booted();
        ASSERT_TRUE(RunUntilIdle(*game));
        popup = CoreSdk::Core::Modules::Get<LevelCompletePopup>();
        tower = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Combat::Tower::PlayerTower>();
        ASSERT_TRUE(popup && tower && popup->rewardView());
    }
    void KillTower() { tower->healthModule->Damage(tower->healthModule->maxHealthAmount() + 1.f); }
    SceneObject* Find(const std::string& name) {
        for (auto* t : popup->sceneObject().GetComponentsInChildren<Platform::Transform>(true)) {
            if (t->sceneObject().name() == name) return &t->sceneObject();
        }
        return nullptr;
    }
    bool Victory() { return popup->_victoryVariant->activeSelf() && !popup->_deathVariant->activeSelf(); }
    bool Death() { return !popup->_victoryVariant->activeSelf() && popup->_deathVariant->activeSelf(); }
    std::string RewardText() { return popup->rewardView()->_rewardText->text(); }
    void TakeReward() {
        SceneObject* take = Find("TakeReward");
        ASSERT_NE(take, nullptr);
        auto& input = Platform::ScriptedInput::current();
        ASSERT_TRUE(input.TapUi(*take));
        ASSERT_TRUE(input.RunUntilIdle(game->engine()));
    }
    float Hard() {
        return CoreSdk::Core::Modules::Get<CoreSdk::Core::Currencies::HardCurrencyModel>()->amount();
    }
    std::vector<std::string> designEvents() {
        return game->engine().System<Platform::PublisherSdk>().designEvents();
    }

    std::unique_ptr<HeadlessGame> game;
    LevelCompletePopup* popup = nullptr;
    GameCore::Game::Scripts::Combat::Tower::PlayerTower* tower = nullptr;
};

// Victory raises the index before the popup shows, counts +10 up after the show delay, pays it
// once when taken, switches the music to the menu and prepares the next root 0.75 s later.
TEST_F(LevelEndTest, VictoryRaisesTheIndexAndPaysTenWhenTaken) {
    Start();
    game->Run(3.0);
    ASSERT_TRUE(popup->isHidden());
    game->level()->Complete();
    EXPECT_FALSE(popup->isHidden());
    EXPECT_TRUE(Victory());
    EXPECT_EQ(GameCore::Game::Scripts::Level::LevelManager::levelIndex().value(), 1);
    EXPECT_TRUE(CoreSdk::Core::Modules::Get<CoreSdk::Core::Pause::PauseManager>()->isPaused())
        << "the battle stops while the popup is open";
    const auto checkpoints = game->engine().System<Platform::PublisherSdk>().checkpoints();
    EXPECT_NE(std::find(checkpoints.begin(), checkpoints.end(), "Level1_Completed"), checkpoints.end());
    EXPECT_EQ(designEvents().back(), "Level1:Complete");

    EXPECT_EQ(game->levelLoader()->cashedLevelObject(), nullptr);
    game->Run(0.6);
    EXPECT_EQ(RewardText(), "+0") << "the count-up waits the show delay";
    EXPECT_EQ(game->levelLoader()->cashedLevelObject(), nullptr);
    game->Run(1.5);
    EXPECT_EQ(RewardText(), "+10");
    auto* ambient = CoreSdk::Core::Modules::Get<CoreSdk::Core::Sounds::Ambient>();
    ASSERT_TRUE(ambient && ambient->currentClip());
    EXPECT_EQ(ambient->currentClip()->name(), "MenuMusic");
    ASSERT_TRUE(RunUntilIdle(*game));
    ASSERT_NE(game->levelLoader()->cashedLevelObject(), nullptr) << "the next root is prepared";

    const float before = Hard();
    TakeReward();
    EXPECT_FLOAT_EQ(Hard(), before + 10.f);
    TakeReward();
    EXPECT_FLOAT_EQ(Hard(), before + 10.f) << "an offer is paid once";

    // The popup's reload button starts the next level from the prepared root.
    SceneObject* reload = Find("ReloadButton");
    ASSERT_NE(reload, nullptr);
    auto& input = Platform::ScriptedInput::current();
    ASSERT_TRUE(input.TapUi(*reload));
    ASSERT_TRUE(input.RunUntilIdle(game->engine()));
    ASSERT_TRUE(RunUntilIdle(*game));
    ASSERT_NE(game->level(), nullptr);
    EXPECT_EQ(game->level()->id(), "Level2");
    game->Quit();
    EXPECT_EQ(Disk<int>("LevelIndex", kDefault, -1), 1);
    EXPECT_FLOAT_EQ(Disk<float>("HardCurrencyAmount", kCurrencies, -1.f), before + 10.f);
    EXPECT_FALSE(OnDisk("Saves/Level1")) << "the run state is cleared: a relaunch replays the level";
}

// The tower's death is the defeat: the index stays and 5 is offered.
TEST_F(LevelEndTest, DefeatKeepsTheIndexAndPaysFive) {
    Start();
    game->Run(3.0);
    KillTower();
    EXPECT_FALSE(popup->isHidden());
    EXPECT_TRUE(Death());
    EXPECT_EQ(designEvents().back(), "Level1:Failed");
    EXPECT_EQ(GameCore::Game::Scripts::Level::LevelManager::levelIndex().value(), 0);
    game->Run(2.0);
    EXPECT_EQ(RewardText(), "+5");
    const float before = Hard();
    TakeReward();
    EXPECT_FLOAT_EQ(Hard(), before + 5.f);

    // The open popup holds the battle: the lost level does not run out its waves into a victory.
    const int wave =
        CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Combat::Waves::WaveStarter>()->wave();
    game->Run(120.0);
    EXPECT_TRUE(Death());
    EXPECT_EQ(CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Combat::Waves::WaveStarter>()->wave(),
              wave);
    EXPECT_EQ(GameCore::Game::Scripts::Level::LevelManager::levelIndex().value(), 0);
}

// A victory popup turns into the defeat variant when the tower dies while it shows; the raised
// index stays.
TEST_F(LevelEndTest, ATowerDeathDuringTheVictoryTurnsThePopupToDefeat) {
    Start();
    game->Run(3.0);
    game->level()->Complete();
    game->Run(0.2);
    ASSERT_TRUE(Victory());
    KillTower();
    EXPECT_TRUE(Death());
    EXPECT_EQ(GameCore::Game::Scripts::Level::LevelManager::levelIndex().value(), 1)
        << "the raised index stays";
    game->Run(2.0);
    EXPECT_EQ(RewardText(), "+5");
}

// The staged finish completes the level once and brings the finish camera 1.5 s later.
TEST_F(LevelEndTest, TheStagedFinishRunsOnce) {
    Start();
    auto* finisher =
        game->levelLoader()->currentLevelObject()->GetComponentInChildren<Game::Level::LevelFinisher>(true);
    ASSERT_NE(finisher, nullptr);
    int completions = 0;
    game->level()->onComplete.On([&] { ++completions; });
    finisher->Finish();
    finisher->Finish();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(popup->isHidden());
    EXPECT_FALSE(finisher->_camera->activeSelf());
    game->Run(1.5 + 0.05);
    EXPECT_TRUE(finisher->_camera->activeSelf());
    EXPECT_EQ(GameCore::Game::Scripts::Level::LevelManager::levelIndex().value(), 1);
}

// A tower that starts dead (saved damage at its maximum) is a defeat seen at start, whichever of
// the two awoke first; another popup's wait cannot hold the level end back.
TEST_F(LevelEndTest, ADeadTowerAtStartIsADefeatAndNoWaitHoldsTheLevelEnd) {
    WriteDisk<float>("Damage", "Saves/Level1/TowerDamage", 1000.f);
    Start();
    EXPECT_TRUE(tower->healthModule->isDead());
    EXPECT_FALSE(popup->isHidden());
    EXPECT_TRUE(Death());
    game->Quit();
    game.reset();
    EXPECT_FALSE(OnDisk("Saves/Level1/TowerDamage")) << "relaunching does not offer the reward again";

    auto again = Booted();
    ASSERT_TRUE(RunUntilIdle(*again));
    auto* second = CoreSdk::Core::Modules::Get<LevelCompletePopup>();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isHidden()) << "a fresh run";
    auto* storage = CoreSdk::Core::Modules::Get<Marvek::Core::UI::Popups::PopupStorage>();
    ASSERT_NE(storage, nullptr);
    SceneObject& other = SceneObject::Create("tutorialPopup");
    auto& waited = other.AddComponent<GameCore::Game::Scripts::Level::LevelFailPopup>();
    storage->WaitFor(waited);
    again->level()->Complete();
    EXPECT_FALSE(second->isHidden()) << "the level ends visibly";
}

}  // namespace
