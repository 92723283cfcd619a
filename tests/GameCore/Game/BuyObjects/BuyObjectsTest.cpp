/*
 * Starts a level from data that each test edits first, then checks how bought zones and first-show
 * boxes switch scene objects on, and what a reload keeps. A test fills `shop`, calls Start or
 * Restart, and from then on the boxes the level throws land in `thrown`, whose entries Tap
 * presses. Changes to `shop` made while a level runs reach only the next start. Both `shop` and
 * `thrown` outlive a Restart, so box counts of later runs include the earlier ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Utilities/UiButton.h"
#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/BuyObjects/BuyZonePopup.h"
#include "GameCore/Game/BuyObjects/Price/Buttons/BuyZonePriceButton.h"
#include "GameCore/Game/Scripts/Misc/CameraSwipeController.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "GameCore/Game/Scripts/Upgrades/LevelUpgradeView.h"
#include "GameCore/Game/Support/StartedLevelTest.h"

using namespace Game::BuyObjects;
using Game::BuyObjects::Box::BoxData;
using Game::BuyObjects::Box::BoxThrower;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// The level's buy zones and first-show boxes as its data says, over three counters that wait
// switched off for them; the level data is edited before Start.
class BuyObjectsTest : public LevelTesting::StartedLevelTest {
protected:
    nlohmann::json shop = nlohmann::json::parse(R"({
        "orders": {"points": [{"active": false}, {"active": false}, {"active": false}]}
    })");

    // One zone "Zone_A" named "Kitchen" at `price`, unlocking the first `objects` counters.
    void Zone(int price, int objects) {
        // An explicit array keeps `unlocks` an empty list when `objects` is 0; a default json
        // value would stay null.
        nlohmann::json unlocks = nlohmann::json::array();
        for (int i = 0; i < objects; ++i) unlocks.push_back(Counter(i));
        // Replaces the whole list, so calling Zone again before a Restart leaves one zone, not
        // two.
        shop["buyZones"] = {{{"id", "Zone_A"}, {"name", "Kitchen"}, {"price", price}, {"unlocks", unlocks}}};
    }
    // Every box the level throws is kept in `thrown`, those of its start included.
    void Start() {
        // The subscription belongs in this callback: made after StartLevel returns, it would miss
        // the boxes thrown while the level starts, which the first-show test counts right after
        // Start.
        StartLevel(shop, false, [this](SceneObject& built) {
            auto* thrower = built.GetComponentInChildren<BoxThrower>(true);
            thrower->onThrow.On(*thrower, [this](std::shared_ptr<BoxData> d) { thrown.push_back(d); });
        });
    }
    // The next run of the level; with `fresh` its saves are gone first.
    void Restart(bool fresh) {
        // Saves are cleared between the two runs, before the new one can read them. The price
        // cases depend on it: Zone_A is bought in the first case and must be unbought again in the
        // second.
        LeaveLevel();
        if (fresh) GameCore::Game::Scripts::Misc::ReloadLevelButton::ClearLevelSaves(kLevelId);
        Start();
    }

    // Gives the scene name of a counter by its index in `orders.points`, so 0 is "OrderPoint0";
    // the level data and Object use the same name.
    static std::string Counter(int i) { return "OrderPoint" + std::to_string(i); }
    SceneObject& Object(const std::string& name) { return *harness.level().FindChild(name); }
    BuyZone& zone() { return InLevel<BuyZone>(); }
    BuyZonePopup& popup() { return InLevel<BuyZonePopup>(); }
    GameCore::Game::Scripts::Misc::CameraSwipeController& camera() {
        return Module<GameCore::Game::Scripts::Misc::CameraSwipeController>();
    }
    void Tap(const std::shared_ptr<BoxData>& data) { data->box->button()->onClick.Dispatch(); }

    // Restart doesn't empty this, so in the first-show test index 1 is the box of the second run.
    std::vector<std::shared_ptr<BoxData>> thrown;
};

TEST_F(BuyObjectsTest, ABuyZoneIsBoughtOnceAndItsObjectsAppearUnderBoxes) {
    Zone(100, 3);
    Start();
    EXPECT_TRUE(zone().sceneObject().activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Object(Counter(i)).activeSelf());
    int completions = 0;
    zone().onComplete.On([&] {
        ++completions;
        // By the time onComplete fires the boxes are thrown but their targets are still off. The
        // size is tested first so that index 0 is read only when it exists.
        EXPECT_TRUE(thrown.size() == 3u && !thrown[0]->target->activeSelf())
            << "complete before any box is tapped";
    });
    // Enough for two purchases at 100, so a second charge would show as 50 instead of failing for
    // lack of money.
    soft().amount(250.f);
    popup().Show();
    // The popup must hold the camera here, or the later check that it is free again would prove
    // nothing.
    ASSERT_TRUE(camera().blocker.isBlocked());
    const auto before = checkpoints().size();

    zone().Buy();
    zone().Buy();  // a second press on a bought zone costs nothing
    EXPECT_FLOAT_EQ(soft().amount(), 150.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(zone().sceneObject().activeSelf());
    EXPECT_FALSE(camera().blocker.isBlocked()) << "the popup let the camera go before the zone went off";
    EXPECT_TRUE(OnDisk<bool>("Zone_A", LevelFile("BuyZones.save"), false));
    ASSERT_EQ(checkpoints().size(), before + 1);
    EXPECT_EQ(checkpoints().back(), "BuyZone_Level_1_Kitchen");
    ASSERT_EQ(thrown.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        Tap(thrown[i]);
        // The second tap must not undo the first: the object has to stay on.
        Tap(thrown[i]);
        EXPECT_TRUE(Object(Counter(i)).activeSelf());
    }

    // The next run of the level shows the objects at once.
    Restart(false);
    EXPECT_FALSE(zone().sceneObject().activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Object(Counter(i)).activeSelf());
    // Still the three boxes of the first run: objects already unlocked come back without new ones.
    EXPECT_EQ(thrown.size(), 3u);
}

TEST_F(BuyObjectsTest, PriceDecidesTheBuyAndTheButton) {
    struct Case {
        int price;
        float balance;
        bool bought;
        float after;
        bool interactable;
    };
    // The balance equal to the price is enough (100 - 100 = 0), one less is refused and left
    // untouched at 99, and a free zone can be bought with nothing.
    const std::vector<Case> cases = {
        {100, 100.f, true, 0.f, true}, {100, 99.f, false, 99.f, false}, {0, 0.f, true, 0.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        Zone(c.price, 1);
        Restart(true);
        soft().amount(c.balance);
        popup().Show();
        engine.Step();
        auto& price = InLevel<Price::Buttons::BuyZonePriceButton>();
        EXPECT_EQ(price.sceneObject().GetComponent<CoreSdk::Core::Utilities::UiButton>()->interactable(),
                  c.interactable);
        // Buy is called on the zone itself even when the button is not interactable, so the zone's
        // own refusal is tested apart from the button's.
        zone().Buy();
        EXPECT_EQ(zone().completed(), c.bought);
        EXPECT_FLOAT_EQ(soft().amount(), c.after);
    }
}

TEST_F(BuyObjectsTest, AFirstShowBoxHidesItsObjectUntilTappedOnceEvenAcrossLoads) {
    // This counter is active in the data, so only the waiting box can explain why it is hidden
    // below.
    shop["orders"]["points"][0]["active"] = true;
    shop["boxes"] = {{{"target", Counter(0)}, {"name", "Counter"}}};
    Start();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_FALSE(Object(Counter(0)).activeSelf());

    Restart(false);  // a load before the tap throws again
    ASSERT_EQ(thrown.size(), 2u);
    Tap(thrown[1]);
    EXPECT_TRUE(Object(Counter(0)).activeSelf());
    EXPECT_TRUE(OnDisk<bool>("Counter", LevelFile("FirstShowBoxes.save"), false));

    Restart(false);
    EXPECT_EQ(thrown.size(), 2u) << "seen once: shown directly";
    EXPECT_TRUE(Object(Counter(0)).activeSelf());
}

TEST_F(BuyObjectsTest, TheDormantUpgradeShopTakesNoMoneyWithoutAnUpgrade) {
    Start();
    // With 500 at hand, an unchanged balance cannot be put down to a lack of money.
    soft().amount(500.f);
    SceneObject& row = SceneObject::Create("row");
    auto& view = row.AddComponent<Game::Upgrades::LevelUpgradeView>();
    // Both entry points are tried, because the guard must hold for a direct Upgrade as well as for
    // TryUpgrade.
    view.TryUpgrade();
    view.Upgrade();
    EXPECT_FLOAT_EQ(soft().amount(), 500.f);
    EXPECT_FALSE(view.isBought());
}

}  // namespace
