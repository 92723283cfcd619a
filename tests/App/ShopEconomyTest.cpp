/*
 * Buys one producer upgrade in a booted game through simulated taps. The test picks the Burger
 * producer out of the running level, taps its button to open the popup, sets the wallet and taps
 * the popup's upgrade button. The result is then checked in three places: the producer, the wallet
 * and the save file. Each tap is followed by RunUntilIdle on the same input object before its
 * effect is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "App/ShippedLevels.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/Levels/ShopEconomyBuilder.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Level/LevelStarter.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"
#include "Platform/Input/ScriptedInput.h"

using namespace AppTesting;
using GameCore::Game::Scripts::Producers::ProducersUpgradePoint;
using GameCore::Game::Scripts::Producers::UpgradePointPopup;
using GameCore::Game::Scripts::Producers::WorkersProduceInteraction;
using Platform::SceneObject;

namespace {

class ShopEconomyTest : public GameTest {};

TEST_F(ShopEconomyTest, TheFirstProducerIsTappedOpenAndUpgradedThroughThePlayersInput) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    game->engine().StepSeconds(1.0);
    auto* starter = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Level::LevelStarter>();
    ASSERT_NE(starter, nullptr);
    EXPECT_TRUE(starter->started()) << "the first producer point and place are on at start";

    ProducersUpgradePoint* point = nullptr;
    for (auto* p :
         game->levelLoader()->currentLevelObject()->GetComponentsInChildren<ProducersUpgradePoint>(false)) {
        if (p->itemId() == "Burger") point = p;
    }
    ASSERT_NE(point, nullptr);
    ASSERT_NE(point->popup.get(), nullptr) << "the group's popup is bound";
    SceneObject* button = nullptr;
    // The search covers direct children only, so ProducerButton has to sit right under the
    // producer's own object.
    for (auto& child : point->sceneObject().children()) {
        if (child->name() == "ProducerButton") button = child.get();
    }
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Platform::ScriptedInput::ScreenPointOfWorld(button->transform().position()))
        << "the producer is in the camera's view";

    auto& input = Platform::ScriptedInput::current();
    ASSERT_TRUE(input.TapWorldObject(*button));
    ASSERT_TRUE(input.RunUntilIdle(game->engine()));
    UpgradePointPopup& popup = *point->popup;
    EXPECT_FALSE(popup.isHidden());
    game->engine().StepSeconds(0.5);

    // The wallet gets exactly the current price, so the purchase must bring it to 0. A charge that
    // differed from GetPrice would show in the balance check below.
    game->softCurrency()->amount(point->GetPrice());
    ASSERT_TRUE(input.TapUi(popup.upgradeButton()->sceneObject()));
    ASSERT_TRUE(input.RunUntilIdle(game->engine()));
    EXPECT_EQ(point->upgradeLevel(), 1);
    EXPECT_FLOAT_EQ(game->softCurrency()->amount(), 0.f);
    // The fallback of -1 can't be mistaken for a real level, so a missing entry fails. The game is
    // still running here, which means the upgrade must reach the disk when it is bought and not
    // only at quit.
    EXPECT_EQ(Disk<int>("Burger_upgradeLevel", "Saves/Level1/ProducersUpgrade.save", -1), 1);

    // A second tap on the producer closes its popup.
    ASSERT_TRUE(input.TapWorldObject(*button));
    ASSERT_TRUE(input.RunUntilIdle(game->engine()));
    EXPECT_TRUE(popup.isHidden());
}

}  // namespace
