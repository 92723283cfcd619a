/*
 * Tests three separate parts of a level's opening and view. The starter opens the level half a
 * second after both kinds of producer are registered and no hold remains. The activator keeps
 * groups of views hidden until their id is activated. The camera controller turns vertical swipes
 * into a clamped sideways offset and goes back to rest while it is blocked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Configs/IdConfig.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Level/LevelActivator.h"
#include "GameCore/Game/Scripts/Level/LevelActivatorView.h"
#include "GameCore/Game/Scripts/Level/LevelStarter.h"
#include "GameCore/Game/Scripts/Misc/CameraSwipeController.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"
#include "Platform/Core/Engine.h"
#include "Platform/Input/ScriptedInput.h"

using GameCore::Game::Scripts::Containers::World;
using GameCore::Game::Scripts::Level::LevelStarter;
using GameCore::Game::Scripts::Misc::CameraSwipeController;
using GameCore::Game::Scripts::Producers::ProducersUpgradePoint;
using GameCore::Game::Scripts::Producers::WorkersProduceInteraction;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Frames of 1/64 s, so that half a second is an exact number of frames.
class LevelStarterTest : public ::testing::Test {
protected:
    LevelStarterTest() : engine(Platform::EngineSettings{1.0 / 64.0, 0.02, {}}) {
        // The callback executor is set up before the starter is created, because the starter's
        // start is deferred through the frame loop.
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        starter = &SceneObject::Create("starter").AddComponent<LevelStarter>();
        starter->world = Ref(&world);
        starter->onStart.On([this] { ++starts; });
        SceneObject& shop = SceneObject::Create("shop");
        shop.SetActive(false);  // registered by hand below
        point = &shop.AddComponent<ProducersUpgradePoint>();
        place = &shop.AddComponent<WorkersProduceInteraction>();
    }

    Platform::Engine engine;
    World world;
    LevelStarter* starter = nullptr;
    ProducersUpgradePoint* point = nullptr;
    WorkersProduceInteraction* place = nullptr;
    int starts = 0;
};

TEST_F(LevelStarterTest, OpensHalfASecondAfterBothKindsOfProducerExist) {
    engine.Step();  // the starter's deferred start: nothing registered yet
    world.producersPoints.Add(*point);
    engine.StepSeconds(1.0);
    // The gate needs both containers filled; started() reports the gate, while onStart comes half
    // a second later.
    EXPECT_FALSE(starter->started()) << "a point alone does not open the gate";

    world.producersContainer.Add(*place);
    EXPECT_TRUE(starter->started());
    // Half a second is 32 frames. This runs 31 of them, and the two frames after it cover the last
    // one plus one of slack.
    engine.StepSeconds(0.5 - 1.0 / 64.0);
    EXPECT_EQ(starts, 0);
    engine.StepFrames(2);
    EXPECT_EQ(starts, 1);
    // Emptying and refilling the container meets the condition again, which must not start a
    // second countdown.
    world.producersContainer.Remove(*place);
    world.producersContainer.Add(*place);
    engine.StepSeconds(1.0);
    EXPECT_EQ(starts, 1) << "once per level run";
}

TEST_F(LevelStarterTest, AHoldKeepsTheGateShutUntilItIsReleased) {
    SceneObject& tutorial = SceneObject::Create("tutorial");
    // The hold is in place before the producers register, so their arrival alone cannot open the
    // gate.
    starter->startBlocker.Add(tutorial);
    world.producersPoints.Add(*point);
    world.producersContainer.Add(*place);
    engine.StepSeconds(1.0);
    EXPECT_FALSE(starter->started());

    starter->startBlocker.Remove(tutorial);
    // Releasing the last hold checks the condition at once, without waiting for another
    // registration.
    EXPECT_TRUE(starter->started());
    engine.StepSeconds(0.6);
    EXPECT_EQ(starts, 1);
    // A hold added and released after the start must not open the level again.
    starter->startBlocker.Add(tutorial);
    starter->startBlocker.Remove(tutorial);
    engine.StepSeconds(0.6);
    EXPECT_EQ(starts, 1);
}

TEST(LevelActivatorTest, GroupsStayHiddenUntilUnlockedAndDisabledViewsAreLeftAlone) {
    Platform::Engine engine;
    SceneObject& root = SceneObject::Create("level");
    root.SetActive(false);  // the level's container runs while its root is still off
    auto& container = root.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
    auto& activator = root.AddComponent<GameCore::Game::Scripts::Level::LevelActivator>();
    auto bench = std::make_shared<CoreSdk::Core::Configs::IdConfig>();
    bench->id = "Bench";
    auto hidden = std::make_shared<CoreSdk::Core::Configs::IdConfig>();
    hidden->id = "Hidden";
    auto view = [&](const char* name, std::shared_ptr<CoreSdk::Core::Configs::IdConfig> config,
                    bool enabled) {
        auto& v = SceneObject::CreateChild(root, name)
                      .AddComponent<GameCore::Game::Scripts::Level::LevelActivatorView>();
        v._config = std::move(config);
        // The enabled flag is set before the container runs, since that run decides which views
        // get registered.
        v.enabled(enabled);
        return &v;
    };
    auto* a = view("a", bench, true);
    auto* b = view("b", bench, true);
    auto* disabled = view("c", hidden, false);
    // The scope is the root's transform, so the activator and the views below it are found in one
    // run.
    container._scope = {Ref(&root.transform())};
    container.Run();
    ASSERT_EQ(CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Level::LevelActivator>(), &activator);
    // Views a and b share the id "Bench" and form one model; c is disabled and adds none.
    ASSERT_EQ(activator.models().size(), 1u);

    EXPECT_FALSE(a->sceneObject().activeSelf());
    EXPECT_FALSE(b->sceneObject().activeSelf());
    EXPECT_TRUE(disabled->sceneObject().activeSelf()) << "not registered: keeps its scene state";
    // An id without a registered view counts as active, so code that waits for it is not held up.
    EXPECT_TRUE(activator.IsActive(*hidden)) << "nothing to unlock";
    EXPECT_FALSE(activator.IsActive(*bench));
    activator.Activate(*bench);
    EXPECT_TRUE(a->sceneObject().activeSelf());
    EXPECT_TRUE(b->sceneObject().activeSelf());
    EXPECT_TRUE(activator.IsActive(*bench));
}

// A camera 10 units in front of the origin, its swipe range (2, -3) and a threshold of 20.
class CameraSwipeTest : public ::testing::Test {
protected:
    CameraSwipeTest() {
        SceneObject& o = engine.Build("rig", [](SceneObject& rig) {
            rig.transform().position({0.f, 10.f, -10.f});
            auto& c = rig.AddComponent<CameraSwipeController>();
            // The larger end comes first, so the clamp has to work with either order of the two
            // values.
            c._moveRange = {2.f, -3.f};
            c._swipeMinDelta = 20.f;
        });
        camera = o.GetComponent<CameraSwipeController>();
    }
    // A vertical drag of `steps` frames, each `pixels` high (half as many scaled units).
    void Drag(float pixels, int steps) {
        auto& input = Platform::ScriptedInput::current();
        // Upward drags start low and downward ones high to leave room on the screen: 8 steps of
        // -200 go from 1700 to 100.
        const glm::vec2 from{540.f, pixels > 0 ? 200.f : 1700.f};
        input.Drag(from, from + glm::vec2(0.f, pixels * static_cast<float>(steps)), steps);
        // A fatal assertion here leaves only this helper, and the calling test carries on with its
        // own checks.
        ASSERT_TRUE(input.RunUntilIdle(engine));
    }

    Platform::Engine engine;
    CameraSwipeController* camera = nullptr;
};

TEST_F(CameraSwipeTest, SwipesMoveTheCameraWithinItsRangeOnceTheThresholdIsCrossed) {
    ASSERT_FLOAT_EQ(Platform::TouchGestures::ScalingFactor(), 0.5f);
    // Scaling halves the pixels, so one step of 20 counts as 10 units against a threshold of 20.
    Drag(20.f, 1);  // 10 units: below the threshold
    EXPECT_FLOAT_EQ(camera->currentDelta(), 0.f);
    Drag(20.f, 2);  // 10 + 10: the update that crosses it moves at once
    // The distance of the earlier, too short drag is not carried over: only the second update of
    // this drag moves the camera.
    EXPECT_NEAR(camera->currentDelta(), 0.1f, 1e-5f);

    Drag(200.f, 5);  // 500 units up: clamped to the larger end
    EXPECT_FLOAT_EQ(camera->currentDelta(), 2.f);
    // The delta changes at once but the camera follows over time, so its position is read only
    // after it has settled.
    engine.StepSeconds(3.0);
    EXPECT_NEAR(camera->transform().position().x, 2.f, 1e-3f) << "the camera follows along world X";
    EXPECT_FLOAT_EQ(camera->transform().position().y, 10.f);
    // 1600 pixels down are 800 units, more than enough to cross the whole range from 2 to -3.
    Drag(-200.f, 8);
    EXPECT_FLOAT_EQ(camera->currentDelta(), -3.f);
}

TEST_F(CameraSwipeTest, HoldsReturnTheCameraToRestUntilTheLastSenderLeaves) {
    Drag(200.f, 5);
    // The camera has to be away from rest first, or the return below would prove nothing.
    engine.StepSeconds(3.0);
    SceneObject& first = SceneObject::Create("popup 1");
    SceneObject& second = SceneObject::Create("popup 2");
    camera->blocker.Add(first);
    camera->blocker.Add(second);
    // The first hold already resets the target to 0; the second only adds another sender to wait
    // for.
    EXPECT_FLOAT_EQ(camera->currentDelta(), 0.f);
    engine.StepSeconds(0.95);
    EXPECT_NEAR(camera->transform().position().x, 0.f, 1e-4f) << "back at rest in 3 × 0.3 s";
    Drag(200.f, 5);
    EXPECT_FLOAT_EQ(camera->currentDelta(), 0.f) << "no swipe while held";

    camera->blocker.Remove(first);
    // Each sender holds separately, so removing one leaves the camera blocked by the other.
    EXPECT_TRUE(camera->blocker.isBlocked());
    camera->blocker.Remove(second);
    Drag(200.f, 5);
    EXPECT_FLOAT_EQ(camera->currentDelta(), 2.f);

    // Switching the object off and on must drop and renew its subscriptions; two rounds without
    // the drop would leave three listeners on each event.
    for (int i = 0; i < 2; ++i) {
        camera->sceneObject().SetActive(false);
        camera->sceneObject().SetActive(true);
    }
    EXPECT_EQ(camera->blocker.onBlock.count(), 1);
    EXPECT_EQ(camera->blocker.onUnblock.count(), 1);
}

}  // namespace
