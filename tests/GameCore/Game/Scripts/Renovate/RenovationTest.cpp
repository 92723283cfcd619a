/*
 * Runs the level's renovation and the producers' renovation groups inside a started level, then
 * reads the outcome back from the live objects, the checkpoint list and the save file. A test sets
 * the soft balance, asks for a step and moves game time with the engine, because a scene step has
 * two halves: the order size, the camera and HUD blocks change at once, while the saved level and
 * its checkpoint follow after the delay. Group levels are set directly and saved under keys of
 * their own. The fixture's accessors look into the level now running, so Run() or StartLevel()
 * comes first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/UI/Menus/Hud.h"
#include "GameCore/Game/Scripts/Misc/CameraSwipeController.h"
#include "GameCore/Game/Scripts/Orders/CustomersManager.h"
#include "GameCore/Game/Scripts/Renovate/GroupRenovateManager.h"
#include "GameCore/Game/Scripts/Renovate/RenovateModel.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovateButton.h"
#include "GameCore/Game/Scripts/Renovate/SceneRenovation.h"
#include "GameCore/Game/Support/StartedLevelTest.h"

using namespace GameCore::Game::Scripts::Renovate;
using GameCore::Game::Scripts::Orders::CustomersManager;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// The level's renovation: three thresholds, a step taking 1 s.
class RenovationTest : public LevelTesting::StartedLevelTest {
protected:
    // One level run: the level started, its renovation initialized by the level's container.
    SceneRenovation& Run() {
        // The thresholds are compared with the balance and the last one buys no step, so levels
        // run from 0 to 2. Tests step 1.1 s to get past the delay of 1.
        StartLevel(nlohmann::json::parse(R"({"renovation": {"prices": [100, 250, 600], "delay": 1}})"));
        return Module<SceneRenovation>();
    }
    // Starts at 1 and grows by one for each step made, a pending one included.
    int MaxOrders() { return Module<CustomersManager>().maxOrdersAmount().Value(); }
    SceneRenovateManager& manager() { return Module<SceneRenovateManager>(); }
    GameCore::Game::Scripts::Misc::CameraSwipeController& camera() {
        return Module<GameCore::Game::Scripts::Misc::CameraSwipeController>();
    }
    Marvek::Core::UI::Menus::Hud& hud() { return Module<Marvek::Core::UI::Menus::Hud>(); }
};

TEST_F(RenovationTest, AStepRaisesTheOrderSizeAtOnceAndSavesAfterItsDelay) {
    SceneRenovation& r = Run();
    soft().amount(150.f);
    EXPECT_EQ(MaxOrders(), 1);
    ASSERT_TRUE(r.CanRenovate());
    // Later counts are compared with this one, so checkpoints sent while the level started don't
    // matter.
    const auto before = checkpoints().size();

    r.Renovate();
    EXPECT_EQ(MaxOrders(), 2) << "customers may order more at once";
    EXPECT_FLOAT_EQ(soft().amount(), 150.f) << "the threshold is not a charge";
    EXPECT_TRUE(camera().blocker.isBlocked());
    EXPECT_TRUE(hud().isHide());
    // The balance of 150 passed the first threshold of 100 but is short of 250, so a second step
    // can't be started during the delay.
    EXPECT_FALSE(r.CanRenovate()) << "the pending step counts: the next threshold is 250";
    EXPECT_FLOAT_EQ(r.GetPrice(), 250.f);
    EXPECT_EQ(checkpoints().size(), before) << "nothing is sent before the step is saved";

    engine.StepSeconds(1.1);
    EXPECT_EQ(manager().level(), 1);
    EXPECT_FALSE(camera().blocker.isBlocked());
    ASSERT_EQ(checkpoints().size(), before + 1);
    EXPECT_EQ(checkpoints().back(), "SceneRenovation_1");
    // The fallback of -1 keeps a missing key from passing for a saved level.
    EXPECT_EQ(OnDisk<int>("Renovate_Level", Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile(), -1),
              1);

    // 300 reaches the second threshold of 250. The step takes the level to 2, where the price
    // stays at the last threshold, 600.
    soft().amount(300.f);
    r.Renovate();
    engine.StepSeconds(1.1);
    EXPECT_TRUE(r.IsFullyRenoved()) << "three thresholds give two steps";
    EXPECT_FLOAT_EQ(r.GetPrice(), 600.f);
    EXPECT_FALSE(r.CanRenovate());

    // The next run of the game starts with every step made.
    LeaveLevel();
    // Flush comes before DropAll so that the level is written out before the copies in memory go;
    // the next run then has to read it from the file.
    Platform::SaveFiles::Flush();
    Platform::SaveFiles::DropAll();
    Run();
    EXPECT_EQ(MaxOrders(), 1 + 2);
}

TEST_F(RenovationTest, AStepLostWithItsObjectSendsNothing) {
    SceneRenovation& r = Run();
    soft().amount(150.f);
    const auto before = checkpoints().size();
    r.Renovate();
    // Leaves inside the 1 s delay. The 1.5 s that follow go past the moment the step would have
    // been saved, so the unchanged count means it was dropped and not merely late.
    LeaveLevel();
    engine.StepSeconds(1.5);
    EXPECT_EQ(checkpoints().size(), before);
    EXPECT_EQ(OnDisk<int>("Renovate_Level", Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile(), 0),
              0);
}

// A saved scene level below 0 (an edited file) reads as 0: the first threshold, no order size
// taken away, not fully renovated, and a step saves level 1 and says so.
TEST_F(RenovationTest, ANegativeSavedLevelReadsAsTheFirst) {
    const std::string file = Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile();
    // Written before Run(), since the level is read when the renovation initializes. Added as it
    // stands, -3 would give an order size of 1 - 3 = -2.
    Platform::SaveFiles::SaveDirect<int>("Renovate_Level", -3, file);
    SceneRenovation& r = Run();
    soft().amount(150.f);
    EXPECT_EQ(r.savedLevel(), 0);
    EXPECT_EQ(MaxOrders(), 1);
    EXPECT_FLOAT_EQ(r.GetPrice(), 100.f);
    EXPECT_FALSE(r.IsFullyRenoved());
    ASSERT_TRUE(r.CanRenovate());
    r.Renovate();
    engine.StepSeconds(1.1);
    EXPECT_EQ(OnDisk<int>("Renovate_Level", file, -1), 1);
    ASSERT_FALSE(checkpoints().empty());
    EXPECT_EQ(checkpoints().back(), "SceneRenovation_1");
    EXPECT_EQ(MaxOrders(), 2);
}

TEST_F(RenovationTest, TheButtonFollowsTheBalanceOnlyAtTheFirstLevel) {
    SceneRenovation& r = Run();
    const CoreSdk::Core::Views::ViewPresenter& view = *InLevel<SceneRenovateButton>()._viewPresenter;
    EXPECT_FALSE(view.showed()) << "level 0, balance 0";
    // 120 passes the first threshold of 100, and the view reacts to the balance change itself,
    // with no engine step between.
    soft().amount(120.f);
    EXPECT_TRUE(view.showed());
    r.Renovate();
    engine.StepSeconds(1.1);
    // With the level at 1 and the balance at 0, the next threshold of 250 is far off, yet the
    // button has to stay.
    soft().amount(0.f);
    EXPECT_TRUE(view.showed()) << "from level 1 on the balance no longer matters";
}

TEST_F(RenovationTest, GroupsKeepTheirOwnLevelsAndModelsShowTheirLook) {
    // The item assets and their collection are registered before the level starts, because its
    // description refers to them by path.
    for (const char* id : {"Burger", "Soda"})
        harness.Asset(std::string("Items/") + id, {{"id", id}, {"view", std::string(id) + "View"}});
    harness.Asset("Items/RenovationTestItems", {{"items", {"Items/Burger", "Items/Soda"}}});
    StartLevel(nlohmann::json::parse(R"({
        "items": {"collection": "Items/RenovationTestItems"},
        "producers": [{"item": "Burger", "upgrade": {"id": "Burgers"}, "places": [{}], "renovationLooks": 3},
                      {"item": "Soda", "upgrade": {"id": "Drinks"}, "places": [{}]}]
    })"));
    // Groups are found by the item's name, but their save keys end in the upgrade's id: the group
    // of "Burger" saves as Renovate_Level_Burgers.
    auto group = [this](const char* item) {
        return harness.level()
            .FindChild(std::string("Producer_") + item)
            ->GetComponent<GroupRenovateManager>();
    };
    const Ref<GroupRenovateManager> burgers = group("Burger");
    const Ref<GroupRenovateManager> drinks = group("Soda");
    SceneObject& decor = *burgers->sceneObject().FindChild("Decor");
    std::vector<Ref<SceneObject>> looks;
    for (int i = 0; i < 3; ++i) looks.emplace_back(decor.FindChild("Look" + std::to_string(i)));
    EXPECT_TRUE(looks[0]->activeSelf());
    EXPECT_FALSE(looks[1]->activeSelf());

    // Three looks have indexes 0 to 2, so level 5 shows index 2 while the level itself is kept and
    // saved as 5.
    burgers->SetLevel(5);
    EXPECT_TRUE(looks[2]->activeSelf()) << "levels past the last look keep it";
    EXPECT_FALSE(looks[0]->activeSelf());
    burgers->SetLevel(2);
    EXPECT_EQ(burgers->level(), 5) << "only raises";
    drinks->SetLevel(1);
    // Group levels go to this level's own file, unlike the scene's level, which is read from the
    // cross-level one.
    const std::string file = LevelFile("Renovate");
    EXPECT_EQ(OnDisk<int>("Renovate_Level_Burgers", file, -1), 5);
    EXPECT_EQ(OnDisk<int>("Renovate_Level_Drinks", file, -1), 1);

    // A model with nothing to show changes nothing.
    SceneObject& bare = SceneObject::Create("bare");
    auto& bareBinder = bare.AddComponent<RenovateManagerBinder>();
    // The binder is filled in before the models initialize, so that they follow the burgers' group
    // and its LevelUp() reaches them.
    bareBinder._group = true;
    bareBinder._renovateManager = Ref(burgers);
    auto& empty = bare.AddComponent<ActiveRenovateModel>();
    auto& noPresets = bare.AddComponent<MaterialRenovateModel>();
    noPresets._renderer = Ref(&bare.AddComponent<Platform::Renderer>());
    empty.Initialize();
    noPresets.Initialize();
    burgers->LevelUp();
    EXPECT_TRUE(bare.activeSelf());
}

}  // namespace
