#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"
#include "GameCore/Game/BuyObjects/Box/FirstShowBox.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/BuyObjects/BuyZonePopup.h"
#include "GameCore/Game/BuyObjects/Price/Buttons/BuyZonePriceButton.h"
#include "GameCore/Game/Scripts/Misc/CameraSwipeController.h"
#include "GameCore/Game/Scripts/Misc/PopupSwipeBlocker.h"
#include "GameCore/Game/Scripts/Upgrades/LevelUpgradeView.h"
#include "GameCore/Game/Support/StartedLevelTest.h"

using namespace Game::BuyObjects;
using Game::BuyObjects::Box::BoxData;
using Game::BuyObjects::Box::BoxThrower;
using Game::BuyObjects::Box::BuyBox;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Buy zones and boxes made by the test in a level without any of its own, over the level's box
// thrower, camera and wallet.
class BuyObjectsTest : public LevelTesting::StartedLevelTest {
protected:
    BuyObjectsTest() {
        StartLevel();
        Module<BoxThrower>().onThrow.On([this](std::shared_ptr<BoxData> d) { thrown.push_back(d); });
    }

    GameCore::Game::Scripts::Misc::CameraSwipeController& camera() {
        return Module<GameCore::Game::Scripts::Misc::CameraSwipeController>();
    }
    BuyZone& MakeZone(int price, int objects, const std::string& id = "Zone_A") {
        auto config = std::make_shared<BuyZoneConfig>();
        config->id = id;
        config->name = "Kitchen";
        config->price = price;
        SceneObject& o = SceneObject::Create("zone");
        auto& zone = o.AddComponent<BuyZone>();
        zone._config = config;
        for (int i = 0; i < objects; ++i)
            zone._gameObjects.emplace_back(&SceneObject::Create("unlock" + std::to_string(i)));
        zone.analytics = Ref(analytics());
        zone.level = Ref(&level());
        zone.currencyModel = Ref(&soft());
        zone.boxThrower = Ref(&Module<BoxThrower>());
        return zone;
    }
    // The zone's popup under the zone's own object, holding the camera while shown.
    BuyZonePopup& AddPopup(BuyZone& zone) {
        SceneObject& o = SceneObject::CreateChild(zone.sceneObject(), "popup");
        auto& popup = o.AddComponent<BuyZonePopup>();
        popup._content = Ref(&SceneObject::CreateChild(o, "content"));
        popup.zone = Ref(&zone);
        auto& blocker = o.AddComponent<GameCore::Game::Scripts::Misc::PopupSwipeBlocker>();
        blocker.swipeController = Ref(&camera());
        popup.Initialize();
        zone.popup = Ref(&popup);
        return popup;
    }
    void Tap(const std::shared_ptr<BoxData>& data) { data->box->button()->onClick.Dispatch(); }

    std::vector<std::shared_ptr<BoxData>> thrown;
};

TEST_F(BuyObjectsTest, ABuyZoneIsBoughtOnceAndItsObjectsAppearUnderBoxes) {
    BuyZone& zone = MakeZone(100, 3);
    zone.Initialize();
    EXPECT_TRUE(zone.sceneObject().activeSelf());
    for (auto& o : zone._gameObjects) EXPECT_FALSE(o->activeSelf());
    BuyZonePopup& popup = AddPopup(zone);
    int completions = 0;
    zone.onComplete.On([&] {
        ++completions;
        EXPECT_TRUE(thrown.size() == 3u && !thrown[0]->target->activeSelf())
            << "complete before any box is tapped";
    });
    soft().amount(250.f);
    popup.Show();
    ASSERT_TRUE(camera().blocker.isBlocked());
    const auto before = checkpoints().size();

    zone.Buy();
    zone.Buy();  // a second press on a bought zone costs nothing
    EXPECT_FLOAT_EQ(soft().amount(), 150.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(zone.sceneObject().activeSelf());
    EXPECT_FALSE(camera().blocker.isBlocked()) << "the popup let the camera go before the zone went off";
    EXPECT_TRUE(OnDisk<bool>("Zone_A", LevelFile("BuyZones.save"), false));
    ASSERT_EQ(checkpoints().size(), before + 1);
    EXPECT_EQ(checkpoints().back(), "BuyZone_Level_1_Kitchen");
    ASSERT_EQ(thrown.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        Tap(thrown[i]);
        Tap(thrown[i]);
        EXPECT_TRUE(zone._gameObjects[i]->activeSelf());
    }

    // The next run of the level shows the objects at once.
    BuyZone& again = MakeZone(100, 3);
    again.Initialize();
    EXPECT_FALSE(again.sceneObject().activeSelf());
    for (auto& o : again._gameObjects) EXPECT_TRUE(o->activeSelf());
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
    const std::vector<Case> cases = {
        {100, 100.f, true, 0.f, true}, {100, 99.f, false, 99.f, false}, {0, 0.f, true, 0.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        soft().amount(c.balance);
        BuyZone& zone = MakeZone(c.price, 1, "Zone_" + std::to_string(&c - cases.data()));
        zone.Initialize();
        SceneObject& b = SceneObject::CreateChild(zone.sceneObject(), "unlock");
        auto& pressed = b.AddComponent<LevelTesting::TestButton>();
        auto& price = b.AddComponent<Price::Buttons::BuyZonePriceButton>();
        price.softCurrencyModel = Ref(&soft());
        price.buyZone = Ref(&zone);
        engine.Step();
        EXPECT_EQ(pressed.interactable(), c.interactable);
        zone.Buy();
        EXPECT_EQ(zone.completed(), c.bought);
        EXPECT_FLOAT_EQ(soft().amount(), c.after);
        Platform::Engine::Current().DestroyImmediate(zone.sceneObject());
    }
}

TEST_F(BuyObjectsTest, AFirstShowBoxHidesItsObjectUntilTappedOnceEvenAcrossLoads) {
    auto make = [this] {
        SceneObject& o = SceneObject::Create("first");
        o.SetActive(false);
        auto& box = o.AddComponent<Box::FirstShowBox>();
        box._boxName = "Counter";
        box._gameObject = Ref(&SceneObject::Create("counter"));
        box.level = Ref(&level());
        box.boxThrower = Ref(&Module<BoxThrower>());
        box.Initialize();
        return &box;
    };
    Box::FirstShowBox* first = make();
    first->sceneObject().SetActive(true);
    engine.Step();  // its first frame delivers the deferred activation
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_FALSE(first->_gameObject->activeSelf());

    Box::FirstShowBox* second = make();  // a load before the tap throws again
    second->sceneObject().SetActive(true);
    engine.Step();
    ASSERT_EQ(thrown.size(), 2u);
    Tap(thrown[1]);
    EXPECT_TRUE(second->_gameObject->activeSelf());
    EXPECT_TRUE(OnDisk<bool>("Counter", LevelFile("FirstShowBoxes.save"), false));

    Box::FirstShowBox* third = make();
    third->sceneObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(thrown.size(), 2u) << "seen once: shown directly";
    EXPECT_TRUE(third->_gameObject->activeSelf());
}

TEST_F(BuyObjectsTest, TheDormantUpgradeShopTakesNoMoneyWithoutAnUpgrade) {
    soft().amount(500.f);
    SceneObject& row = SceneObject::Create("row");
    auto& view = row.AddComponent<Game::Upgrades::LevelUpgradeView>();
    view.TryUpgrade();
    view.Upgrade();
    EXPECT_FLOAT_EQ(soft().amount(), 500.f);
    EXPECT_FALSE(view.isBought());
}

}  // namespace
