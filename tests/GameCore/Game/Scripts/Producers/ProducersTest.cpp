/*
 * Drives a producer inside a started level and checks what an upgrade changes: income, damage,
 * price, the saved level, milestones, the popup's widgets and its messages. The fixture writes the
 * saved upgrade level before the level is started, since loading takes it from there, and its
 * accessors then look up the live objects. Most tests call Upgrade directly and read the results
 * at once; the button test goes through the popup and the balance. The last part of the chain, a
 * place handing its item to a worker, is tested with characters built by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"
#include "GameCore/Game/Scripts/Characters/AttackModule.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterContainer.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Income/IncomeModel.h"
#include "GameCore/Game/Scripts/Interactions/Interaction.h"
#include "GameCore/Game/Scripts/Interactions/TimeInteractionPlace.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "GameCore/Game/Scripts/Items/ItemsPool.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "GameCore/Game/Scripts/Producers/MilestoneCollection.h"
#include "GameCore/Game/Scripts/Producers/ProducerMilestone.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/ProductionLabels.h"
#include "GameCore/Game/Scripts/Producers/UpgradeMessagePresenter.h"
#include "GameCore/Game/Scripts/Producers/UpgradePointPopup.h"
#include "GameCore/Game/Scripts/Producers/UpgradeWidgets.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"
#include "GameCore/Game/Support/StartedLevelTest.h"
#include "Platform/UI/Label.h"

using namespace GameCore::Game::Scripts::Producers;
using GameCore::Game::Scripts::Containers::World;
using GameCore::Game::Scripts::Income::IncomeManager;
using GameCore::Game::Scripts::Items::ItemConfig;
using GameCore::Game::Scripts::Items::ItemsController;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// The level's one producer as its data says: item "Burger" (damage 5), upgrade "BurgerStand"
// priced, paying and arming by tables, and one place; four counters that wait switched off for
// its milestones to show them. The level data is edited before Start.
class ProducersTest : public LevelTesting::StartedLevelTest {
protected:
    // The tables are read by upgrade level, starting at 0: level 2 pays 9 and gives a bonus of 2.
    // Beyond its end the bonus table keeps its last entry, so level 7 still has 3.5, rounded up to
    // 4.
    nlohmann::json producer = nlohmann::json::parse(R"({
        "item": "Burger",
        "upgrade": {"id": "BurgerStand",
                    "price": {"formula": 4, "presetValues": [50, 80, 120, 200]},
                    "reward": {"formula": 4, "presetValues": [1, 5, 9, 12.2, 15]},
                    "attackBonus": {"formula": 4, "presetValues": [0, 1, 2, 3.5]}},
        "places": [{"startDuration": 2}]
    })");

    // Starts the level with the producer's level saved at `savedLevel` (0: never upgraded).
    // `beforeStart` gets the level before anything of it runs.
    void Start(int savedLevel, int maxLevel = 10, const std::function<void(SceneObject&)>& beforeStart = {}) {
        harness.Asset("Items/Burger", {{"id", "Burger"}, {"view", "BurgerView"}, {"damage", 5}});
        harness.Asset("Items/ProducerTestItems", {{"items", {"Items/Burger"}}});
        // Level 0 writes nothing, so the level finds no save of its own. The key begins with the
        // item's id and not with the upgrade's id; under another key the level would start at 0.
        if (savedLevel > 0) {
            Marvek::Core::Saves::TheSaveProperty<int>("Burger_upgradeLevel",
                                                      LevelFile("ProducersUpgrade.save"), 0)
                .value(savedLevel);
        }
        nlohmann::json shop = {{"items", {{"collection", "Items/ProducerTestItems"}}}};
        shop["orders"]["points"] = nlohmann::json::array();
        // The counters are switched off in the data itself, so a counter that is found active was
        // shown by a milestone.
        for (int i = 0; i < 4; ++i) shop["orders"]["points"].push_back({{"active", false}});
        // Written into the fixture's JSON on each Start, so a test that starts several levels does
        // not carry over an earlier maximum.
        producer["startMaxLevel"] = maxLevel;
        shop["producers"] = {producer};
        StartLevel(shop, false, beforeStart);
    }
    // The producer's upgrade popup, shown as its tap shows it.
    void OpenPopup() {
        InLevel<UpgradePointPopup>().Show();
        engine.StepSeconds(0.5);
    }
    // Leaves the level and deletes its saves, so that the next Start begins afresh.
    void Restart() {
        // The level has to be left first: while it runs it could write its saves again after they
        // were cleared.
        LeaveLevel();
        GameCore::Game::Scripts::Misc::ReloadLevelButton::ClearLevelSaves(kLevelId);
    }

    // This and the accessors below search the current level at each call, so they stay right after
    // a Restart. A reference kept from before a Restart does not.
    ProducersUpgradePoint& point() { return InLevel<ProducersUpgradePoint>(); }
    SceneObject& group() { return point().sceneObject(); }
    const std::shared_ptr<const ItemConfig>& item() { return point().itemConfig(); }
    World& world() { return Module<World>(); }
    IncomeManager& income() { return Module<IncomeManager>(); }
    ItemsController& items() { return Module<ItemsController>(); }
    float Income() { return income().GetModel("Burger").income.Value(); }
    std::vector<std::string> MilestoneCheckpoints() {
        // The level sends other checkpoints as well; only those with the milestone marker in their
        // name are kept, in the order they were sent.
        std::vector<std::string> out;
        for (const std::string& c : checkpoints())
            if (c.find("_Milestone_") != std::string::npos) out.push_back(c);
        return out;
    }
    // The level's counter `i`, which milestones show.
    SceneObject& Counter(int i) { return *harness.level().FindChild("OrderPoint" + std::to_string(i)); }
};

TEST_F(ProducersTest, UpgradePaysTheRoundedUpRewardAndReplacesTheAttackBonus) {
    Start(2);
    ProducersUpgradePoint& p = point();
    ASSERT_EQ(world().points().size(), 1u) << "registered at its deferred awake";
    // The saved level 2 picks the entries at index 2, a reward of 9 and a bonus of 2, without any
    // upgrade in this run.
    EXPECT_FLOAT_EQ(Income(), 9.f);
    EXPECT_FLOAT_EQ(items().GetDamage(item()), 5.f + 2.f);

    std::vector<int> levels;
    p.onLevelUp.On([&levels](int l) { levels.push_back(l); });
    p.Upgrade();
    EXPECT_EQ(levels, std::vector<int>{3});
    EXPECT_FLOAT_EQ(Income(), 13.f) << "ceil(12.2)";
    EXPECT_EQ(income().GetIncome(*item()), 13);
    // The new bonus replaces the old one: 5 + 4 = 9. Had the bonuses piled up, the damage would be
    // 5 + 2 + 4 = 11.
    EXPECT_FLOAT_EQ(items().GetDamage(item()), 5.f + 4.f) << "ceil(3.5) in place of the old bonus";
    // The price is the one for the next upgrade: at level 3 that is the entry at index 3.
    EXPECT_FLOAT_EQ(p.GetPrice(), 200.f);
    // Reads the file and not the running object. The fallback of -1 cannot be a real level, so a
    // missing save shows up as such.
    EXPECT_EQ(OnDisk<int>("Burger_upgradeLevel", LevelFile("ProducersUpgrade.save"), -1), 3);
}

TEST_F(ProducersTest, MaximumLevelGatesTheUpgradeAndAPerkReopensIt) {
    Start(3, 3);
    ProducersUpgradePoint& p = point();
    int changes = 0;
    p.onChange.On([&changes] { ++changes; });
    // A level equal to the maximum already counts as full, here 3 of 3. The perk leaves the level
    // alone and raises the maximum, which is enough to reopen the upgrade.
    EXPECT_TRUE(p.IsFullUpgraded());
    p.AddExtra5Lvl();
    EXPECT_FALSE(p.IsFullUpgraded());
    EXPECT_EQ(changes, 1) << "a change of the maximum is a change of the point";
}

TEST_F(ProducersTest, ListensToIncomeChangesOnlyOnceAndOnlyWhileSwitchedOn) {
    Start(0);
    ProducersUpgradePoint& p = point();
    int changes = 0;
    p.onChange.On([&changes] { ++changes; });
    const FloatModifier perk(2.f, NumericAction::Multiply);

    group().SetActive(false);
    engine.Step();
    p.Upgrade();  // while off: must not listen again
    // The upgrade may have signalled a change itself, so the counter starts again and records only
    // what the income change causes.
    changes = 0;
    income().ApplyModifier(items(), perk, "Burger");
    EXPECT_EQ(changes, 0);

    group().SetActive(true);
    engine.Step();
    // A count of 2 here would mean that the upgrade made while off had left a second subscription
    // behind, added to the one made on switching on.
    income().ApplyModifier(items(), perk, "Burger");
    EXPECT_EQ(changes, 1) << "one subscription after switching on again";
}

TEST_F(ProducersTest, ReachedMilestonesApplyAtLoadWithoutSignalsBoxesOrCheckpoints) {
    producer["milestones"] = nlohmann::json::parse(R"([
        {"level": 5, "rewards": ["OrderPoint0"], "objects": ["OrderPoint1"], "damage": 10},
        {"level": 10, "rewards": ["OrderPoint2"], "objects": ["OrderPoint3"]}
    ])");
    int completions = 0;
    int reached = 0;
    std::vector<std::shared_ptr<Game::BuyObjects::Box::BoxData>> thrown;
    // Everything the load could announce is listened to before the level runs.
    Start(7, 10, [&](SceneObject& built) {
        // The listeners are attached before the level runs, so a signal sent during loading could
        // not slip by unseen. Inactive objects are included in each search.
        for (auto* m : built.GetComponentsInChildren<ProducerMilestone>(true))
            m->onComplete.On(*m, [&completions] { ++completions; });
        auto* p = built.GetComponentInChildren<ProducersUpgradePoint>(true);
        p->onReachMilestone.On(*p, [&reached] { ++reached; });
        auto* thrower = built.GetComponentInChildren<Game::BuyObjects::Box::BoxThrower>(true);
        thrower->onThrow.On(
            *thrower, [&thrown](std::shared_ptr<Game::BuyObjects::Box::BoxData> d) { thrown.push_back(d); });
    });
    ProducersUpgradePoint& p = point();
    const std::vector<ProducerMilestone*> milestones =
        group().GetComponentsInChildren<ProducerMilestone>(true);
    ASSERT_EQ(milestones.size(), 2u);
    ProducerMilestone& five = *milestones[0];
    ProducerMilestone& ten = *milestones[1];

    // The saved level 7 lies past the first milestone and short of the second.
    EXPECT_TRUE(five.completed());
    EXPECT_FALSE(ten.completed());
    // While loading, rewards and objects are treated alike and shown directly. They differ only
    // for a milestone reached in play, where a reward waits under a box and an object appears at
    // once.
    EXPECT_TRUE(Counter(0).activeSelf()) << "shown at once";
    EXPECT_TRUE(Counter(1).activeSelf());
    EXPECT_FALSE(Counter(2).activeSelf());
    EXPECT_TRUE(thrown.empty()) << "no box while loading";
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(MilestoneCheckpoints().empty()) << "nothing reaches the SDK at load";
    EXPECT_FLOAT_EQ(items().GetDamage(item()), 5.f + 4.f + 10.f)
        << "bonus at 7 (ceil 3.5) plus the milestone";

    // Levels 8 and 9 reach nothing; the milestone completes on level 10 exactly.
    p.Upgrade();
    p.Upgrade();
    EXPECT_FALSE(ten.completed());
    p.Upgrade();  // level 10
    EXPECT_TRUE(ten.completed());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(reached, 1);
    ASSERT_EQ(thrown.size(), 1u) << "a live milestone drops its reward under a box";
    EXPECT_FALSE(Counter(2).activeSelf());
    EXPECT_TRUE(Counter(3).activeSelf());
    // The name uses the upgrade's id, and its milestone number counts from 1, so level 10 is
    // written as 11. The milestone already passed at load adds no entry even now.
    EXPECT_EQ(MilestoneCheckpoints(), std::vector<std::string>{"BurgerStand_Level_1_Milestone_11"});
    // The second milestone has no damage of its own, so the sum is the same as at load: 5 + 4 + 10
    // = 19.
    EXPECT_FLOAT_EQ(items().GetDamage(item()), 5.f + 4.f + 10.f) << "the milestone's modifier stays";

    // The box is tapped twice to show that a repeated tap neither fails nor hides the reward
    // again.
    thrown[0]->box->button()->onClick.Dispatch();
    thrown[0]->box->button()->onClick.Dispatch();
    EXPECT_TRUE(Counter(2).activeSelf()) << "revealed by the tap";
}

TEST_F(ProducersTest, UpgradeButtonSpendsThePriceRefusesAFullProducerAndGivesAFreeLevel) {
    struct Case {
        const char* name;
        float balance;
        int saved;
        int maxLevel;
        std::vector<float> prices;
        bool interactable;
        bool upgrades;
        float balanceAfter;
    };
    // A balance equal to the price is enough, and a price of 0 needs no balance. A full producer
    // refuses whatever the balance. A maximum of 0 does not mean unlimited: level 0 has then
    // already reached it.
    const std::vector<Case> cases = {
        {"exact balance", 50.f, 0, 10, {50.f, 80.f}, true, true, 0.f},
        {"one short", 49.f, 0, 10, {50.f, 80.f}, false, false, 49.f},
        {"free level", 0.f, 0, 10, {0.f, 80.f}, true, true, 0.f},
        {"full", 1000.f, 1, 1, {50.f, 80.f}, false, false, 1000.f},
        {"no maximum", 1000.f, 0, 0, {50.f, 80.f}, false, false, 1000.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        producer["upgrade"]["price"]["presetValues"] = c.prices;
        Start(c.saved, c.maxLevel);
        // The balance is set before the popup opens, so the button's first state already reflects
        // it.
        soft().amount(c.balance);
        OpenPopup();
        auto& button = InLevel<UpgradeButton>();
        auto& pressed = *button.sceneObject().GetComponent<CoreSdk::Core::Utilities::UiButton>();

        EXPECT_EQ(pressed.interactable(), c.interactable);
        EXPECT_EQ(button._maxContainer->activeSelf(), c.saved >= c.maxLevel);
        // Exactly one of the two containers is shown, in each case.
        EXPECT_NE(button._interactiveContainer->activeSelf(), button._maxContainer->activeSelf());
        // Raises the click event directly, even when the button is not interactable, so the
        // handler has to refuse the purchase on its own.
        pressed.onClick.Dispatch();
        EXPECT_EQ(point().upgradeLevel(), c.upgrades ? c.saved + 1 : c.saved);
        EXPECT_FLOAT_EQ(soft().amount(), c.balanceAfter);
        // Without this the level saved by one case would carry into the next: a case with saved 0
        // writes no save and would pick up the upgrade made before it.
        Restart();
    }
}

TEST_F(ProducersTest, PopupWidgetsShowLevelSliderAndOneStarPerReachedMilestoneLevel) {
    // Two milestones share level 5, so three milestones make only two stars.
    producer["milestones"] = nlohmann::json::parse(R"([{"level": 5}, {"level": 5}, {"level": 10}])");
    Start(0, 10);
    OpenPopup();
    ProducersUpgradePoint& p = point();
    auto& levelLabel = InLevel<UpgradeLevelLabel>();
    auto& incomeLabel = InLevel<UpgradeIncomeLabel>();
    auto& slider = InLevel<UpgradesMilestonesSlider>();
    auto& stars = InLevel<UpgradesMilestonesStar>();

    auto shown = [&stars] {
        int n = 0;
        for (auto& s : stars.stars) n += s->sceneObject().activeSelf() ? 1 : 0;
        return n;
    };
    // Updates the widgets by hand, so the checks do not depend on when each widget refreshes
    // itself.
    auto refresh = [&] {
        levelLabel.Actualize();
        incomeLabel.Actualize();
        slider.Actualize();
        stars.Actualize();
    };
    ASSERT_EQ(stars.stars.size(), 2u) << "one star per distinct milestone level";
    EXPECT_EQ(shown(), 0);
    refresh();
    // The label is one ahead of the upgrade level, which is 0 here. The income is the first entry
    // of the reward table.
    EXPECT_EQ(levelLabel._label->text(), "Level 1");
    EXPECT_EQ(incomeLabel._label->text(), "1");
    EXPECT_FLOAT_EQ(slider._slider->value(), 0.f);

    for (int i = 0; i < 5; ++i) p.Upgrade();
    refresh();
    EXPECT_EQ(levelLabel._label->text(), "Level 6");
    // Level 5 of a maximum of 10 gives 5 / 10 = 0.5, although the label already says 6: the slider
    // uses the level counted from 0.
    EXPECT_FLOAT_EQ(slider._slider->value(), 0.5f);
    // Both milestones of level 5 are reached, yet they count once, because the collection counts
    // milestone levels, as the stars do.
    EXPECT_EQ(InLevel<MilestoneCollection>().GetReachedMilestonesCount(), 1);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(stars.stars[0]->color(), stars._reachedColor);
    EXPECT_EQ(stars.stars[1]->color(), stars._inactiveColor);

    for (int i = 0; i < 5; ++i) p.Upgrade();
    refresh();
    EXPECT_EQ(shown(), 2);
    EXPECT_FLOAT_EQ(slider._slider->value(), 1.f);

    // A producer without levels to gain reads as full, never as a division by zero.
    p.maxLevel().SetStartValue(0);
    // The producer is still at level 10, so its maximum now lies below the level it has already
    // reached.
    p.maxLevel().AddModifier(p, IntModifier(-10, NumericAction::Add), "test", false);
    slider.Actualize();
    EXPECT_FALSE(std::isnan(slider._slider->value()));
}

TEST_F(ProducersTest, AProducerPlaceRegistersWhileOnAndHandsItsItemToTheWorkerOfTheRun) {
    Start(0);
    auto worker = [this](const std::string& name) {
        // The container's references are set inside the build callback, so they are in place
        // before the character is used; the hand serves as both the parent and the reference point
        // for its items.
        SceneObject& o = engine.Build(name, [](SceneObject& c) {
            c.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
            c.AddComponent<Game::Characters::Core::Character>();
            SceneObject& hand = SceneObject::CreateChild(c, "Hand");
            auto& container = c.AddComponent<Game::Characters::Core::CharacterContainer>();
            container._container = Ref(&hand.transform());
            container._itemReferencePoint = Ref(&hand.transform());
            c.AddComponent<Game::Characters::Core::AttackModule>();
        });
        return o.GetComponent<Game::Characters::Core::Character>();
    };

    WorkersProduceInteraction& place = InLevel<WorkersProduceInteraction>();
    EXPECT_EQ(world().producers().size(), 1u);
    EXPECT_EQ(world().producersContainer.allItems().size(), 2u) << "announced at awake, then added";
    place.sceneObject().SetActive(false);
    // The world's list is checked one frame after the switch, when the place has taken itself out;
    // the same holds for switching it on below.
    engine.Step();
    EXPECT_TRUE(world().producers().empty()) << "a switched-off place is not offered";
    place.sceneObject().SetActive(true);
    engine.Step();

    auto* first = worker("first");
    auto* second = worker("second");
    // Completes the run directly, without waiting for the production time. The interaction names
    // the character who did the work, and the item has to go to that one and not to the other
    // worker.
    place.OnComplete(std::make_shared<GameCore::Game::Scripts::Interactions::Interaction>(first, [] {}));
    engine.StepSeconds(0.5);
    EXPECT_TRUE(first->container->items().empty()) << "the hand-over waits its delay";
    // The level data sets no addDelay, so the default applies. Nothing has arrived after 0.5 s and
    // the item is there after 1.1 s in total.
    engine.StepSeconds(0.6);
    ASSERT_EQ(first->container->items().size(), 1u);
    EXPECT_TRUE(second->container->items().empty());

    // A place of an item the level's pool does not know gives nothing, and fails nothing.
    auto unknown = std::make_shared<ItemConfig>();
    unknown->id = "Pizza";
    SceneObject& o = SceneObject::Create("place");
    // Kept off while it is put together: components wake when the object is switched on, and by
    // then the item, the world and the pool must be set. This object is made outside the level, so
    // the test supplies them itself.
    o.SetActive(false);
    o.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
    o.AddComponent<GameCore::Game::Scripts::Interactions::TimeInteractionPlace>()._startDuration = 2.f;
    auto& pizza = o.AddComponent<WorkersProduceInteraction>();
    pizza._produceConfig = unknown;
    pizza.world = Ref(&world());
    pizza.itemsPool = Ref(&InLevel<GameCore::Game::Scripts::Items::ItemsPool>());
    o.SetActive(true);
    engine.Step();
    pizza.OnComplete(std::make_shared<GameCore::Game::Scripts::Interactions::Interaction>(second, [] {}));
    // Longer than the 1.1 s by which the burger had been handed over, so empty hands mean that no
    // item was given.
    engine.StepSeconds(1.5);
    EXPECT_TRUE(second->container->items().empty());
}

TEST_F(ProducersTest, AMilestoneMessageStaysUntilTheNextLevelUpWhicheverHearsTheLevelUpFirst) {
    Start(0);
    OpenPopup();
    ProducersUpgradePoint& p = point();
    auto& presenter = InLevel<UpgradeMessagePresenter>();
    SceneObject& presenterObject = presenter.sceneObject();

    // One message shown from a handler subscribed after the presenter, one before it.
    p.onLevelUp.On([&presenter](int level) {
        // The handler receives the new level, so it shows its message on the first upgrade only.
        // It runs after the presenter has cleared the old messages, and its own message therefore
        // survives that upgrade.
        if (level == 1) presenter.ShowMessage("late");
    });
    p.Upgrade();
    ASSERT_EQ(presenter.viewsInUse().size(), 1u) << "shown during the level-up, kept";
    // This upgrade reaches level 2, where the handler adds nothing, so an empty list shows that
    // the presenter removed the earlier message.
    p.Upgrade();
    EXPECT_TRUE(presenter.viewsInUse().empty()) << "the next level-up hides it";

    presenterObject.SetActive(false);
    presenterObject.SetActive(true);
    EXPECT_TRUE(presenter.viewsInUse().empty());
    presenter.ShowMessage("again");
    // There is no engine step between switching off and the check, so the views have to be
    // returned during the call itself.
    presenterObject.SetActive(false);
    EXPECT_TRUE(presenter.viewsInUse().empty()) << "switching off hides and returns every view";
}

}  // namespace
