#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "App/ShippedLevels.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/RewardSelector.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/RollButton.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeView.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradesApplier.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/UI/Popups/PopupPause.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/Levels/PerksBuilder.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "GameFixture.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Math/Random.h"

namespace {

using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectableUpgradeView;
using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
using CoreSdk::Core::Modules::Modules;
using GameCore::Game::Scripts::Items::ItemsController;

constexpr const char* kPerksFile = "Saves/Level1/Perks.save";

class PerkSelectionTest : public AppTesting::GameTest {
protected:
    static SelectUpgradePopUp& Popup() {
        auto* popup = Modules::Get<SelectUpgradePopUp>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    static float Damage() { return Modules::Get<ItemsController>()->damageModifier.Calculate(100.f); }
    static SelectableUpgradeView* RollUntilOffered(AppTesting::HeadlessGame& game, const std::string& id) {
        return GameTest::RollUntilOffered(game, Popup(), id);
    }
};

}  // namespace

// In the shipped level the selection opens as the level opens it, a scripted tap picks a card,
// the pick changes its number and is saved, and a restart of the app brings it back.
TEST_F(PerkSelectionTest, APickedPerkChangesItsNumberAndSurvivesARestart) {
    Platform::Math::Random::InitState(7);
    {
        auto game = Booted();
        ASSERT_TRUE(RunUntilIdle(*game));
        const float before = Damage();
        SelectUpgradePopUp& popup = Popup();
        ASSERT_TRUE(popup.CanShow());
        popup.Show();
        ASSERT_FALSE(popup.isHidden());
        SelectableUpgradeView* card = RollUntilOffered(*game, "AllyDamage");
        ASSERT_NE(card, nullptr);
        auto& driver = Platform::ScriptedInput::current();
        ASSERT_TRUE(driver.TapUi(card->sceneObject()));
        ASSERT_TRUE(driver.RunUntilIdle(game->engine()));
        ASSERT_TRUE(popup.isHidden());
        game->engine().StepSeconds(0.5);
        EXPECT_NEAR(Damage(), before * 1.15f, 1e-3f);
        game->Quit();
    }
    EXPECT_EQ(Disk<std::vector<std::string>>("Perks", kPerksFile, {}),
              std::vector<std::string>{"AllyDamage"});

    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    EXPECT_NEAR(Damage(), 100.f * 1.15f, 1e-3f);
    EXPECT_TRUE(Popup().isHidden()) << "no roll-at-start perk was saved";
    game->engine().StepSeconds(4.0);
    EXPECT_TRUE(Popup().isHidden());
}

// A resumed run re-applies its saved perks and every owned talent copy before the selection
// reads its roll-at-start count, so saved roll-at-start perks open one free selection 3 s into
// the level; the tower's saved damage is held against the health its saved perk raised, and it
// lives.
TEST_F(PerkSelectionTest, AResumedRunReappliesSavedPerksBeforeTheRollAtStart) {
    WriteDisk<std::vector<std::string>>("Perks", kPerksFile,
                                        {"AllyDamage", "RollAtStart", "TowerHealth", "RollAtStart"});
    WriteDisk<float>("Damage", "Saves/Level1/TowerDamage", 110.f);  // more than the bare tower's 100
    WriteDisk<int>("Talent_Damage", "Saves/Game/Talents.save", 2);
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    EXPECT_NEAR(Damage(), 100.f * 1.15f * 1.1f * 1.1f, 1e-2f) << "the saved perk and both talent copies";
    auto* tower = Modules::Get<GameCore::Game::Scripts::Combat::Tower::PlayerTower>();
    ASSERT_NE(tower, nullptr);
    EXPECT_NEAR(tower->healthModule->amount(), 130.f - 110.f, 1e-3f)
        << "100 + 30 from the perk, less the saved 110";
    SelectUpgradePopUp& popup = Popup();
    EXPECT_EQ(popup.awaitedRolls(), 2);
    EXPECT_TRUE(popup.isHidden());
    game->engine().StepSeconds(2.5);
    EXPECT_TRUE(popup.isHidden());
    ASSERT_TRUE(game->engine().StepUntil([&popup] { return !popup.isHidden(); }, 60));
    popup.Hide();
    game->engine().StepSeconds(5.0);
    EXPECT_TRUE(popup.isHidden()) << "two rolls at the start open one selection";
}

// Everything the selection binds is found in the shipped level.
TEST_F(PerkSelectionTest, TheShippedSelectionFindsEveryModuleItBinds) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    SelectUpgradePopUp& popup = Popup();
    EXPECT_TRUE(popup.popupStorage);
    EXPECT_TRUE(popup.currencyDisplay);
    EXPECT_TRUE(popup.analytics);
    EXPECT_TRUE(popup._raritySelector);
    EXPECT_TRUE(popup._raritySelector->_dropChances);
    EXPECT_EQ(popup.upgradeViews().size(), 3u);
    auto* applier = Modules::Get<CoreSdk::AutoBattlers::SelectUpgrade::SelectableUpgradesApplier>();
    ASSERT_NE(applier, nullptr);
    EXPECT_EQ(applier->popUp.get(), &popup);
    EXPECT_TRUE(applier->upgradeManager);
    EXPECT_TRUE(applier->talentsManager);
    auto* pause = popup.sceneObject().GetComponent<Marvek::Core::UI::Popups::PopupPause>();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->pauseManager);
    auto* reroll = popup._rerollButton->sceneObject()
                       .GetComponent<CoreSdk::AutoBattlers::SelectUpgrade::Scripts::RollButton>();
    ASSERT_NE(reroll, nullptr);
    EXPECT_TRUE(reroll->currencyModel);
    EXPECT_EQ(reroll->_popUp.get(), &popup);
}

// A saved perk that reaches every item income present is re-applied once the producer points of
// the start have made their income models: a resumed run gets it on each of them.
TEST_F(PerkSelectionTest, AResumedItemsIncomePerkReachesEveryIncomeOfTheStart) {
    std::vector<float> plain;
    {
        auto game = Booted();
        ASSERT_TRUE(RunUntilIdle(*game));
        for (const auto& model : Modules::Get<GameCore::Game::Scripts::Income::IncomeManager>()->models())
            plain.push_back(model->income.Value());
        game->Quit();
    }
    ASSERT_TRUE(std::any_of(plain.begin(), plain.end(), [](float v) { return v > 0.f; }));
    WriteDisk<std::vector<std::string>>("Perks", kPerksFile, {"ItemsIncome"});
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    const auto& models = Modules::Get<GameCore::Game::Scripts::Income::IncomeManager>()->models();
    ASSERT_EQ(models.size(), plain.size());
    for (std::size_t i = 0; i < models.size(); ++i)
        EXPECT_NEAR(models[i]->income.Value(), plain[i] * 1.25f, 1e-3f) << models[i]->id;
}
