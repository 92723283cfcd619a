/*
 * Boots the real game without a window, ends the first level by a direct call or leaves it
 * running, and then plays the menus by tapping scene objects found by name. Start fills the shared
 * game pointer, so it has to run before the helpers that search the level or tap. Taps go through
 * the scripted input and the engine, and their outcome is read back from popups, badges and
 * currency models looked up by type. Tests that check saved values call Quit first and then read
 * the files of the fixture's own data folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "App/GameFixture.h"
#include "CoreSdk/AutoBattlers/Menu/LevelScreen.h"
#include "CoreSdk/AutoBattlers/Menu/MenuUiSelector.h"
#include "CoreSdk/AutoBattlers/Menu/TalentsScreen.h"
#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardDrawPopup.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardInfoPopup.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsCollectionPresenter.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/Scripts/CheatPanel/CheatPanelPopup.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/UI/Button.h"

using namespace AppTesting;
using Platform::SceneObject;
namespace Menu = CoreSdk::AutoBattlers::Menu;
namespace Talents = CoreSdk::AutoBattlers::Talents;

namespace {

// The shipped first level, played to its end screen and beyond.
class EndScreenMenuTest : public GameTest {
protected:
    // The gtest ASSERT macros return from the function they stand in without a value, so this
    // helper is void and hands the booted game over through the member. Waiting for idle means no
    // level load, preparation or loading screen is still running when the test goes on.
    void Start() {
        game = Booted();
        ASSERT_TRUE(RunUntilIdle(*game));
    }
    // Depth of nesting does not matter: the first transform under the current level whose object
    // has this name wins, and null means there is none. The search starts from game->level() each
    // time, so it sees the new level after a change.
    SceneObject* Find(const std::string& name) const {
        for (auto* t : game->level()->sceneObject().GetComponentsInChildren<Platform::Transform>(true)) {
            if (t->sceneObject().name() == name) return &t->sceneObject();
        }
        return nullptr;
    }
    // The object is looked up again for each tap, so no pointer from before a popup or level
    // change is reused.
    void Tap(const std::string& name) {
        SceneObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        TapObject(*o);
    }
    // The tap has to be accepted, then the input has to come to rest, and only then does half a
    // second of game time pass. That extra time lets the popups opened or closed by the tap react
    // before the caller checks them.
    void TapObject(SceneObject& o) {
        auto& input = Platform::ScriptedInput::current();
        ASSERT_TRUE(input.TapUi(o)) << o.name();
        ASSERT_TRUE(input.RunUntilIdle(game->engine()));
        game->Run(0.5);
    }
    template <class T>
    static T* Module() {
        return CoreSdk::Core::Modules::Get<T>();
    }
    // A popup type that the storage does not hold counts as not showing, so callers need no null
    // check of their own.
    template <class P>
    bool Showing() const {
        auto* p = Module<Marvek::Core::UI::Popups::PopupStorage>()->Get<P>();
        return p && !p->isHidden();
    }
    // False covers three cases: no object of that name, no view below it, or a view that is not
    // shown. Only a true answer proves that the badge exists.
    bool BadgeShown(const std::string& name) {
        SceneObject* o = Find(name);
        auto* view = o ? o->GetComponentInChildren<CoreSdk::Core::Views::ViewPresenter>(true) : nullptr;
        return view && view->showed();
    }
    float Hard() { return Module<CoreSdk::Core::Currencies::HardCurrencyModel>()->amount(); }

    std::unique_ptr<HeadlessGame> game;
};

// One long session, because each stage needs the state left by the one before: the reward pays for
// the draw, the draw gives the card, and the card has to survive the level change.
TEST_F(EndScreenMenuTest, TheEndScreenSwitchesTabsSellsADrawAndStartsTheNextLevel) {
    Start();
    game->Run(3.0);
    // The level is completed by a direct call, so the result does not depend on how the battle
    // goes. The seconds run before and after give the level time to start and the end screen time
    // to open.
    game->level()->Complete();
    game->Run(2.0);
    auto* selector = Module<Menu::MenuUiSelector>();
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(selector->currentTab(), nullptr);
    EXPECT_EQ(selector->currentTab()->sceneObject().name(), "LevelTab");
    EXPECT_TRUE(Showing<Menu::LevelScreen>()) << "the level tab is the default";
    EXPECT_FALSE(Showing<Menu::TalentsScreen>());

    // The balance is checked with ASSERT because the draw and both badges below depend on these 10
    // units.
    Tap("TakeReward");
    ASSERT_FLOAT_EQ(Hard(), 10.f);
    EXPECT_TRUE(BadgeShown("CardsBadge")) << "the first reward buys a draw";

    Tap("TalentsTab");
    EXPECT_TRUE(Showing<Menu::TalentsScreen>());
    EXPECT_FALSE(Showing<Menu::LevelScreen>());
    game->Run(1.0);
    auto* collection =
        game->level()->sceneObject().GetComponentInChildren<Talents::TalentsCollectionPresenter>();
    ASSERT_NE(collection, nullptr);
    auto* talents = Module<Talents::TalentsManager>();
    // A card is either used or unavailable, so both lists together must match the number of talent
    // models. With nothing owned, they are all in the unavailable list.
    EXPECT_EQ(collection->usedCards().size() + collection->unavailableCards().size(),
              talents->models().size());
    EXPECT_TRUE(collection->usedCards().empty()) << "nothing owned yet";
    auto* draw = Module<Talents::DrawTalentButton>();
    ASSERT_NE(draw, nullptr);
    EXPECT_TRUE(draw->sceneObject().GetComponent<Platform::Button>()->interactable());
    EXPECT_TRUE(BadgeShown("DrawBadge"));

    Tap("DrawTalentButton");
    EXPECT_TRUE(Showing<Talents::TalentCardDrawPopup>());
    // 10 from the reward minus 5 for the draw leaves 5. That is below the next price of 15, which
    // is why the button and both badges are expected to be off further down.
    EXPECT_FLOAT_EQ(Hard(), 5.f) << "the first draw costs 5, the next 15";
    std::string won;
    // The drawn talent is not known in advance. No talent was owned before the draw, so the one
    // model with a count of 1 is the card just won; its id is copied for use after the level
    // change.
    for (const auto& m : talents->models()) {
        if (m->count() == 1) won = m->id();
    }
    ASSERT_FALSE(won.empty());
    EXPECT_EQ(talents->GetModel(won)->config()->rarity,
              CoreSdk::AutoBattlers::SelectUpgrade::Settings::Rarity::Epic);
    ASSERT_EQ(collection->usedCards().size(), 1u) << "the first face-down card turned";
    EXPECT_EQ(collection->usedCards()[0].model->id(), won);
    EXPECT_FALSE(draw->sceneObject().GetComponent<Platform::Button>()->interactable());
    EXPECT_FALSE(BadgeShown("DrawBadge"));
    EXPECT_FALSE(BadgeShown("CardsBadge"));
    // A million in soft currency would cover the draw price of 15 many times over, so a badge that
    // looked at the wrong balance would light up here.
    Module<CoreSdk::Core::Currencies::SoftCurrencyModel>()->SetNewAmount(1e6f);
    EXPECT_FALSE(BadgeShown("CardsBadge")) << "the card badge follows the hard balance only";

    Tap("CloseDrawButton");
    EXPECT_FALSE(Showing<Talents::TalentCardDrawPopup>());
    // A face-down card tells nothing; the won one opens its bonus.
    TapObject(collection->unavailableCards()[0]->sceneObject());
    EXPECT_FALSE(Showing<Talents::TalentCardInfoPopup>());
    // ASSERT guards this step since the lines below read fields of the popup.
    TapObject(collection->usedCards()[0].card->sceneObject());
    ASSERT_TRUE(Showing<Talents::TalentCardInfoPopup>());
    auto* info = Module<Marvek::Core::UI::Popups::PopupStorage>()->Get<Talents::TalentCardInfoPopup>();
    // The expected text comes from the talent model itself, so a change of wording in the
    // configuration does not break the test.
    EXPECT_EQ(info->_description->text(), talents->GetModel(won)->GetDescription(1, "#3BB143"));
    EXPECT_EQ(info->_card->config()->id, won);
    Tap("CloseInfoButton");
    EXPECT_FALSE(Showing<Talents::TalentCardInfoPopup>());
    Tap("LevelTab");
    EXPECT_TRUE(Showing<Menu::LevelScreen>());
    EXPECT_FALSE(Showing<Menu::TalentsScreen>());
    // Leaving the end screen starts a level change, so any loading or preparation still under way
    // is allowed to finish before the button is tapped.
    ASSERT_TRUE(RunUntilIdle(*game));
    Tap("ReloadButton");
    ASSERT_TRUE(RunUntilIdle(*game));
    ASSERT_NE(game->level(), nullptr);
    EXPECT_EQ(game->level()->id(), "Level2");
    // The manager is fetched again after the level change instead of using the earlier talents
    // pointer.
    EXPECT_EQ(Module<Talents::TalentsManager>()->GetModel(won)->count(), 1)
        << "the copy survives the level change";
    // The game quits before the files are read, so these checks cover what a next launch would
    // find: one copy of the card and one counted draw.
    game->Quit();
    EXPECT_EQ(Disk<int>(won, "Saves/Game/Talents.save", 0), 1);
    EXPECT_EQ(Disk<int>("Draws_Count", "Saves/Game/Default.save", 0), 1);
}

// The copy is saved at the click: leaving with the draw popup and the collection open keeps it.
TEST_F(EndScreenMenuTest, QuittingWithTheDrawOpenKeepsThePaidCopy) {
    Start();
    game->Run(3.0);
    game->level()->Complete();
    game->Run(2.0);
    Tap("TakeReward");
    Tap("TalentsTab");
    Tap("DrawTalentButton");
    ASSERT_TRUE(Showing<Talents::TalentCardDrawPopup>());
    std::string won;
    for (const auto& m : Module<Talents::TalentsManager>()->models()) {
        if (m->count() == 1) won = m->id();
    }
    ASSERT_FALSE(won.empty());
    game->Quit();
    // The game object is destroyed before the reads, so the values can only come from the files.
    game.reset();
    EXPECT_EQ(Disk<int>(won, "Saves/Game/Talents.save", 0), 1);
    // The stored 5 is the reward of 10 less the draw price of 5. The fallback of -1 cannot be
    // mistaken for a real balance, so a missing entry fails the check.
    EXPECT_FLOAT_EQ(Disk<float>("HardCurrencyAmount", "Saves/CrossLevel/Currencies.save", -1.f), 5.f);
}

TEST_F(EndScreenMenuTest, TheCornerOpenerUnlocksThePanelOnTheFifthTapAndOpensItOnTheSixth) {
    Start();
    game->Run(2.0);  // the loading screen fades out
    // The fifth tap unlocks without opening, so the panel must still be hidden after this loop.
    for (int i = 0; i < 5; ++i) Tap("CheatPanelOpener");
    EXPECT_FALSE(Showing<GameCore::Game::Scripts::CheatPanel::CheatPanelPopup>());
    Tap("CheatPanelOpener");
    ASSERT_TRUE(Showing<GameCore::Game::Scripts::CheatPanel::CheatPanelPopup>());
    auto* soft = Module<CoreSdk::Core::Currencies::SoftCurrencyModel>();
    // The starting balance is read rather than assumed, since only the gain of 1000 matters.
    const float before = soft->amount();
    Tap("SoftCurrencyCheatButton");
    EXPECT_FLOAT_EQ(soft->amount(), before + 1000.f);
    Tap("CloseCheatPanelButton");
    EXPECT_FALSE(Showing<GameCore::Game::Scripts::CheatPanel::CheatPanelPopup>());
    game->Quit();
    // The unlocking is stored in the cross-level saves, and the fallback of false makes a missing
    // entry fail.
    EXPECT_TRUE(Disk<bool>("CheatPanelOpened", "Saves/CrossLevel/Default.save", false));
}

TEST_F(EndScreenMenuTest, BadgesShowExactlyWhenTheBalanceReachesThePrice) {
    Start();
    game->Run(1.0);
    auto* soft = Module<CoreSdk::Core::Currencies::SoftCurrencyModel>();
    ::Game::BuyObjects::BuyZone* zone = nullptr;
    // The search also returns zones that are switched off, so the loop filters for active ones. If
    // several are active, the last one is used.
    for (auto* z : game->level()->sceneObject().GetComponentsInChildren<::Game::BuyObjects::BuyZone>(true)) {
        if (z->sceneObject().activeInHierarchy()) zone = z;
    }
    ASSERT_NE(zone, nullptr);
    auto zoneBadge = [zone] {
        return zone->sceneObject()
            .GetComponentInChildren<CoreSdk::Core::Views::ViewPresenter>(true)
            ->showed();
    };
    const float price = static_cast<float>(zone->price());
    // One unit below the price hides the badge and the exact price shows it, so the comparison has
    // to include equality.
    soft->SetNewAmount(price - 1.f);
    EXPECT_FALSE(zoneBadge());
    soft->SetNewAmount(price);
    EXPECT_TRUE(zoneBadge());

    GameCore::Game::Scripts::Producers::ProducersUpgradePoint* point = nullptr;
    // Needs a producer that can still be upgraded, as the checks below start from an affordable
    // next upgrade.
    for (auto* p :
         game->level()
             ->sceneObject()
             .GetComponentsInChildren<GameCore::Game::Scripts::Producers::ProducersUpgradePoint>()) {
        if (!p->IsFullUpgraded()) point = p;
    }
    ASSERT_NE(point, nullptr);
    SceneObject* badgeObject = nullptr;
    // The badge object is picked by name first, so that the view read below belongs to it and not
    // to some other child of the producer.
    for (auto* t : point->sceneObject().GetComponentsInChildren<Platform::Transform>(true)) {
        if (t->sceneObject().name() == "UpgradeBadge") badgeObject = &t->sceneObject();
    }
    ASSERT_NE(badgeObject, nullptr);
    auto* upgradeBadge = badgeObject->GetComponentInChildren<CoreSdk::Core::Views::ViewPresenter>(true);
    soft->SetNewAmount(point->GetPrice() - 0.5f);
    EXPECT_FALSE(upgradeBadge->showed());
    soft->SetNewAmount(point->GetPrice());
    EXPECT_TRUE(upgradeBadge->showed());
    point->popup->Show();
    EXPECT_FALSE(upgradeBadge->showed()) << "hidden while the producer's popup is open";
    // A balance change while the popup is open must not bring the badge back. Once the popup is
    // hidden, the badge has to return without another change of balance.
    soft->SetNewAmount(point->GetPrice() * 10.f);
    EXPECT_FALSE(upgradeBadge->showed());
    point->popup->Hide();
    EXPECT_TRUE(upgradeBadge->showed());
    while (!point->IsFullUpgraded()) point->Upgrade();
    // The added 1 keeps the balance above zero even if the price after the last upgrade is 0: 0 *
    // 10 + 1 = 1.
    soft->SetNewAmount(point->GetPrice() * 10.f + 1.f);
    EXPECT_FALSE(upgradeBadge->showed()) << "a fully upgraded producer shows no badge";

    // A bought zone shows no badge, however rich the player.
    soft->SetNewAmount(price * 10.f);
    zone->Buy();
    ASSERT_TRUE(zone->completed());
    soft->SetNewAmount(price * 20.f);
    auto* badge = zone->sceneObject().GetComponentInChildren<CoreSdk::Core::Views::ViewPresenter>(true);
    // Either way of hiding is accepted: the badge object may be switched off with its parents, or
    // the view itself may be hidden.
    EXPECT_FALSE(badge->sceneObject().activeInHierarchy() && badge->showed());
}

}  // namespace
