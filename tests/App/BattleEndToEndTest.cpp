/*
 * Plays the first level headless from boot to the level-end popup, once with a scripted player who
 * buys producer upgrades and once with nobody acting. Start boots the game and must come first,
 * since it fills the pointers the other helpers use. PlayToTheEnd then advances game time in
 * slices until the popup shows, and TakeReward taps its button. Both tests close the game before
 * they read the result from the save files.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "App/GameFixture.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Math/Random.h"

using namespace AppTesting;
using Game::Level::LevelCompletePopup;
using GameCore::Game::Scripts::Producers::ProducersUpgradePoint;
using Platform::SceneObject;

namespace {

constexpr std::uint32_t kSeed = 20261227;
// Measured on the engine's clock, so it bounds the simulated battle to 900 s, not the time the
// test takes to run.
constexpr double kLimit = 15 * 60.0;  // game seconds

// The shipped first level played to its end from a fresh folder with a fixed seed.
class BattleEndToEndTest : public GameTest {
protected:
    void Start() {
        // Seeded before the boot, so random draws made while the level is being set up follow the
        // fixed sequence too.
        Platform::Math::Random::InitState(kSeed);
        game = Booted();
        ASSERT_TRUE(RunUntilIdle(*game));
        ASSERT_EQ(game->level()->id(), "Level1");
        popup = CoreSdk::Core::Modules::Get<LevelCompletePopup>();
        starter = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Combat::Waves::WaveStarter>();
        tower = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Combat::Tower::PlayerTower>();
        ASSERT_TRUE(popup && starter && tower);
    }
    // Searches through the transforms, inactive ones included, and returns the first object with
    // the name; null when there is none.
    static SceneObject* Child(SceneObject& parent, const std::string& name) {
        for (auto* t : parent.GetComponentsInChildren<Platform::Transform>(true)) {
            if (t->sceneObject().name() == name) return &t->sceneObject();
        }
        return nullptr;
    }
    // The player's move: taps the cheapest producer it can afford and its upgrade button.
    bool UpgradeCheapest() {
        auto* wallet = game->softCurrency();
        ProducersUpgradePoint* cheapest = nullptr;
        for (auto* p :
             game->levelLoader()->currentLevelObject()->GetComponentsInChildren<ProducersUpgradePoint>(
                 false)) {
            if (p->IsFullUpgraded() || p->GetPrice() > wallet->amount()) continue;
            // The strict comparison keeps the first of equal prices: with 100 in the wallet and
            // prices 80, 120 and 80, the 120 is skipped above and the first 80 is chosen.
            if (!cheapest || p->GetPrice() < cheapest->GetPrice()) cheapest = p;
        }
        if (!cheapest) return false;
        SceneObject* button = Child(cheapest->sceneObject(), "ProducerButton");
        if (!button) return false;
        auto& input = Platform::ScriptedInput::current();
        auto& engine = game->engine();
        // The tap on the producer should open its popup; a popup that is still hidden afterwards
        // ends the attempt below.
        if (!input.TapWorldObject(*button) || !input.RunUntilIdle(engine)) return false;
        auto* upgradePopup = cheapest->popup.get();
        if (!upgradePopup || upgradePopup->isHidden()) return false;
        engine.StepSeconds(0.5);
        const int level = cheapest->upgradeLevel();
        if (!input.TapUi(upgradePopup->upgradeButton()->sceneObject()) || !input.RunUntilIdle(engine))
            return false;
        // Closing the producer's popup: a tap on its producer again.
        if (!upgradePopup->isHidden()) {
            input.TapWorldObject(*button);
            input.RunUntilIdle(engine);
        }
        // Reports whether the level really rose, not whether the taps landed. PlayToTheEnd repeats
        // the call for as long as it returns true, so a tap that bought nothing must give false or
        // that loop would not end.
        return cheapest->upgradeLevel() > level;
    }
    // Runs until the level-end popup shows; the player (if any) acts every second, and either
    // takes the free perks the waves give.
    bool PlayToTheEnd(bool player) {
        auto& engine = game->engine();
        const double begin = engine.time().time;
        while (popup->isHidden()) {
            // Checked before the player acts, so a battle that never ends returns false and leaves
            // `endTime` at 0.
            if (engine.time().time - begin > kLimit) return false;
            if (PickOfferedPerk(*game)) ++perksPicked;
            if (player) {
                while (UpgradeCheapest()) ++upgrades;
            }
            // The popup is looked for only between steps, so `endTime` can be later than the real
            // end by the length of a round.
            engine.StepSeconds(1.0);
        }
        endTime = engine.time().time - begin;
        return true;
    }
    // The assertions here end only this helper, not the calling test, which goes on to quit the
    // game and read the saves.
    void TakeReward() {
        SceneObject* take = Child(popup->sceneObject(), "TakeReward");
        ASSERT_NE(take, nullptr);
        game->engine().StepSeconds(2.0);
        auto& input = Platform::ScriptedInput::current();
        ASSERT_TRUE(input.TapUi(*take));
        ASSERT_TRUE(input.RunUntilIdle(game->engine()));
    }
    std::string State() {
        return "wave " + std::to_string(starter->wave()) + "/" + std::to_string(starter->maxWaves() + 1) +
               ", tower " + std::to_string(tower->healthModule->amount()) + ", upgrades " +
               std::to_string(upgrades) + ", perks " + std::to_string(perksPicked) + ", " +
               std::to_string(endTime) + " s";
    }

    std::unique_ptr<HeadlessGame> game;
    // These three belong to the running game and dangle after game.reset().
    LevelCompletePopup* popup = nullptr;
    GameCore::Game::Scripts::Combat::Waves::WaveStarter* starter = nullptr;
    GameCore::Game::Scripts::Combat::Tower::PlayerTower* tower = nullptr;
    int upgrades = 0;
    int perksPicked = 0;
    double endTime = 0.0;
};

TEST_F(BattleEndToEndTest, APlayerWhoUpgradesProducersWinsAndIsPaidTen) {
    Start();
    ASSERT_TRUE(PlayToTheEnd(true)) << State();
    // Both endings use the same popup, so the active variant is what tells a win from a loss.
    EXPECT_TRUE(popup->_victoryVariant->activeSelf()) << State();
    EXPECT_GT(upgrades, 0);
    EXPECT_EQ(perksPicked, 1) << "the second counted wave gives the first perk; the next costs three";
    // Taken while the game is alive, because State() reads the tower and the wave starter, which
    // are gone when the disk is checked.
    const std::string state = State();
    TakeReward();
    game->Quit();
    game.reset();
    // Index 1 is the second level, so the win moved the player on. The fallback of -1 would show
    // that nothing was saved.
    EXPECT_EQ(Disk<int>("LevelIndex", "Saves/CrossLevel/Default.save", -1), 1) << state;
    EXPECT_FLOAT_EQ(Disk<float>("HardCurrencyAmount", "Saves/CrossLevel/Currencies.save", -1.f), 10.f);
}

TEST_F(BattleEndToEndTest, APlayerWhoDoesNothingLosesAndIsPaidFive) {
    Start();
    ASSERT_TRUE(PlayToTheEnd(false)) << State();
    EXPECT_TRUE(popup->_deathVariant->activeSelf()) << State();
    TakeReward();
    game->Quit();
    game.reset();
    // Here the fallback itself is the expected value: a lost battle leaves no level index in the
    // file.
    EXPECT_EQ(Disk<int>("LevelIndex", "Saves/CrossLevel/Default.save", -1), -1) << "never raised";
    EXPECT_FLOAT_EQ(Disk<float>("HardCurrencyAmount", "Saves/CrossLevel/Currencies.save", -1.f), 5.f);
}

}  // namespace
