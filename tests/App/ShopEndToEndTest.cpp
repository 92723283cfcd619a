/*
 * Plays the first level from an empty save folder across two runs of the game. In the first run
 * the simulation is stepped until the wallet covers the Burger producer's price, the upgrade is
 * bought by taps, and the game quits. The save file is then read directly, and a second boot on
 * the same folder must show the same upgrade level. The runs share nothing but that folder, so the
 * first game has to be gone before the second starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "App/ShippedLevels.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/Levels/ShopOrdersBuilder.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "GameCore/Game/Scripts/Workers/Worker.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Math/Random.h"

using namespace AppTesting;
using GameCore::Game::Scripts::Producers::ProducersUpgradePoint;
using Platform::SceneObject;

namespace {

class ShopEndToEndTest : public GameTest {
protected:
    // Gives null both when no level is loaded and when the level has no Burger producer, so
    // callers assert on the result.
    static ProducersUpgradePoint* FirstProducer(HeadlessGame& game) {
        SceneObject* level = game.levelLoader()->currentLevelObject();
        if (!level) return nullptr;
        for (auto* p : level->GetComponentsInChildren<ProducersUpgradePoint>(false)) {
            if (p->itemId() == "Burger") return p;
        }
        return nullptr;
    }
    static SceneObject* ButtonOf(ProducersUpgradePoint& point) {
        for (auto& child : point.sceneObject().children()) {
            if (child->name() == "ProducerButton") return child.get();
        }
        return nullptr;
    }
};

// The first level played with no input from a fresh folder: deliveries alone pay for the first
// producer's upgrade within a minute; then the player taps the producer and its upgrade button,
// quits, and the next run finds the producer at level 1.
TEST_F(ShopEndToEndTest, DeliveriesPayForTheFirstUpgradeWhichSurvivesARestart) {
    // A fixed seed makes the random draws repeat, so the time limits below judge the same course
    // of play on every run. It has to be set before the boot to cover draws made while loading.
    Platform::Math::Random::InitState(20261227);
    {
        // The block ends the first game's life before the disk is checked and the second game
        // boots.
        auto game = Booted();
        ASSERT_TRUE(RunUntilIdle(*game));
        ASSERT_EQ(game->level()->id(), "Level1");
        auto* wallet = game->softCurrency();
        ASSERT_NE(wallet, nullptr);
        const float start = static_cast<float>(game->level()->config()->startAmount);
        EXPECT_FLOAT_EQ(wallet->amount(), start) << "a fresh run starts with the level's start amount";
        ProducersUpgradePoint* point = FirstProducer(*game);
        ASSERT_NE(point, nullptr);
        const float price = point->GetPrice();
        // With a start amount that already covered the price, StepUntil could succeed at once and
        // the test would prove nothing about deliveries.
        ASSERT_GT(price, start) << "the first upgrade needs deliveries";

        auto& engine = game->engine();
        const double begin = engine.time().time;
        std::optional<double> firstDelivery;
        int deliveries = 0;
        float last = wallet->amount();
        // The limit of 60 * 60 steps is 60 seconds at 60 steps a second, the span the failure
        // message names.
        const bool affordable = engine.StepUntil(
            [&] {
                // A delivery is seen as a rise in the balance since the last check, so two
                // payments within one step count as one. last also follows the balance down: after
                // 20, 15, 18 the step to 18 still counts.
                if (wallet->amount() > last) {
                    ++deliveries;
                    // Only the first rise is timed, measured from begin and not from the boot, so
                    // loading time stays out of the 30 second limit.
                    if (!firstDelivery) firstDelivery = engine.time().time - begin;
                }
                last = wallet->amount();
                return wallet->amount() >= price;
            },
            60 * 60);
        ASSERT_TRUE(affordable) << "after 60 s: " << wallet->amount() << " of " << price << ", " << deliveries
                                << " deliveries";
        EXPECT_LT(engine.time().time - begin, 60.0);
        ASSERT_TRUE(firstDelivery);
        EXPECT_LT(*firstDelivery, 30.0) << "the first delivery comes within about 30 s";

        SceneObject* button = ButtonOf(*point);
        ASSERT_NE(button, nullptr);
        auto& input = Platform::ScriptedInput::current();
        ASSERT_TRUE(input.TapWorldObject(*button));
        ASSERT_TRUE(input.RunUntilIdle(engine));
        ASSERT_NE(point->popup.get(), nullptr);
        EXPECT_FALSE(point->popup->isHidden()) << "the tap opened the producer's popup";
        engine.StepSeconds(0.5);
        ASSERT_TRUE(input.TapUi(point->popup->upgradeButton()->sceneObject()));
        ASSERT_TRUE(input.RunUntilIdle(engine));
        EXPECT_EQ(point->upgradeLevel(), 1);
        game->Quit();
    }
    // Read between the two runs, this tells a failed save from a failed load: if it holds and the
    // last check doesn't, the fault lies in reading back.
    EXPECT_EQ(Disk<int>("Burger_upgradeLevel", "Saves/Level1/ProducersUpgrade.save", -1), 1);

    auto again = Booted();
    ASSERT_TRUE(RunUntilIdle(*again));
    ProducersUpgradePoint* point = FirstProducer(*again);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->upgradeLevel(), 1) << "read back from ProducersUpgrade.save";
}

}  // namespace
