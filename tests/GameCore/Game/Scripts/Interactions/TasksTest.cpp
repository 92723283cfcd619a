/*
 * Drives character tasks against manual places on a live engine: a task walks its character to a
 * place, starts the interaction on arrival and completes once the place's model does, after an
 * optional effects pause. The fixture builds a level with one mover, then walkers and places on
 * request. Some tests let the walk happen, while others call OnReachDestination directly to test
 * only what follows arrival. Completion is counted through onComplete, so both a missing and a
 * repeated signal show up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Interactions/ManualCompletePlace.h"
#include "GameCore/Game/Scripts/Interactions/Tasks/CharacterCallback.h"
#include "GameCore/Game/Scripts/Interactions/Tasks/CharacterTask.h"
#include "GameCore/Game/Scripts/Interactions/Tasks/CharacterTaskSequence.h"
#include "Platform/Core/Engine.h"

using namespace GameCore::Game::Scripts::Interactions;
using namespace GameCore::Game::Scripts::Interactions::Tasks;
using CoreSdk::Core::Modules::LocalModulesContainer;
using CoreSdk::Core::Modules::SceneModulesContainer;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// A level with the shared mover, walking characters and manual places.
class TasksTest : public ::testing::Test {
protected:
    // A frame of 1/64 s is exact in binary, so pauses such as 0.25 s fall on a whole number of
    // frames (16) and the tests can check the frame before and the frame itself.
    TasksTest() : engine(Platform::EngineSettings{1.0 / 64.0, 0.02, {}}) {}

    void SetUp() override {
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        SceneObject& level = engine.Build("level", [](SceneObject& r) {
            auto& c = r.AddComponent<SceneModulesContainer>();
            // Automatic running is off so that the container runs only once the mover child has
            // been added; SetUp calls Run by hand after the build.
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&r.transform())};
            SceneObject::BuildChild(r, "mover", [](SceneObject& m) {
                m.AddComponent<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>();
            });
        });
        level.GetComponent<SceneModulesContainer>()->Run();
    }

    Character& Walker(const glm::vec3& at) {
        SceneObject& o = engine.Build("walker", [](SceneObject& c) {
            c.AddComponent<LocalModulesContainer>();
            c.AddComponent<Character>();
            auto& m = c.AddComponent<::Game::Characters::Core::CharacterMovement>();
            // The movement drives the walker's own transform, so the tests can read its progress
            // from the object's position.
            m._moveTarget = Ref<Platform::Transform>(&c.transform());
            m._speed.SetStartValue(4.f);
            m._stopDistance = 0.05f;
        });
        // The position is set after the build, so the build callback runs with the object still at
        // its default place.
        o.transform().position(at);
        return *o.GetComponent<Character>();
    }
    ManualCompletePlace& Place(const glm::vec3& at, float effectsPause = 0.f) {
        SceneObject& o = engine.Build("place", [effectsPause](SceneObject& p) {
            p.AddComponent<LocalModulesContainer>();
            p.AddComponent<ManualCompletePlace>()._completeEffectsDuration = effectsPause;
        });
        o.transform().position(at);
        return *o.GetComponent<ManualCompletePlace>();
    }
    // The owner's side of a manual place: the place, then its model.
    static void Finish(ManualCompletePlace& place) {
        place.Complete();
        // This second call is the one a waiting task reacts to: without a counted pause the task's
        // onComplete fires before it returns.
        place.interactionModel->Complete();
    }

    Platform::Engine engine;
};

TEST_F(TasksTest, InteractTaskWalksStartsOnArrivalAndWaitsForTheModel) {
    Character& walker = Walker({0.f, 0.f, 0.f});
    auto& place = Place({3.f, 0.f, 0.f});
    auto task = std::make_shared<InteractTask>(&walker, &place);
    int reached = 0;
    int completed = 0;
    task->onReachDestination.On([&] { ++reached; });
    task->onComplete.On([&] { ++completed; });

    task->Execute();
    // The walk covers 3 units at a speed of 4, so the limit of 640 frames (10 s) only keeps a
    // walker that never arrives from hanging the test.
    ASSERT_TRUE(engine.StepUntil([&] { return reached > 0; }, 64 * 10)) << "arrives";
    // The tolerance of 0.06 is slightly above the walker's stop distance of 0.05, since it may
    // halt that far from the place.
    EXPECT_NEAR(glm::distance(walker.transform().position(), glm::vec3(3.f, 0.f, 0.f)), 0.f, 0.06f);
    EXPECT_TRUE(place.interactionModel->started());
    EXPECT_EQ(place.interactionModel->currentInteraction()->character(), &walker);
    engine.StepSeconds(1.0);
    EXPECT_EQ(completed, 0) << "a manual interaction waits for its owner";
    Finish(place);
    EXPECT_EQ(completed, 1);
}

TEST_F(TasksTest, TheCompleteEffectsPauseCountsOnlyAboveATenthOfASecond) {
    // The two values sit on either side of the rule: 0.1 is still treated as no pause, and 0.25
    // delays completion. Each round builds its own walker and place, so no state carries over.
    for (float pause : {0.1f, 0.25f}) {
        SCOPED_TRACE(pause);
        Character& walker = Walker({0.f, 0.f, 0.f});
        auto& place = Place({0.f, 0.f, 0.f}, pause);
        auto task = std::make_shared<InteractTask>(&walker, &place);
        int completed = 0;
        task->onComplete.On([&] { ++completed; });
        // Arrival is signalled directly, which skips the walk and leaves the pause as the only
        // source of delay.
        task->OnReachDestination();
        Finish(place);
        if (pause <= 0.1f) {
            EXPECT_EQ(completed, 1) << "in the same call as the model's completion";
            continue;
        }
        EXPECT_EQ(completed, 0);
        // For a pause of 0.25 s this runs 15 of the 16 frames, and the single step after it is the
        // one that completes the task.
        engine.StepSeconds(pause - 1.0 / 64.0);
        EXPECT_EQ(completed, 0);
        engine.Step();
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TasksTest, ArrivingAtAPlaceHeldByAnotherWaitsForThatInteraction) {
    Character& holder = Walker({0.f, 0.f, 0.f});
    Character& late = Walker({0.f, 0.f, 0.f});
    auto& place = Place({0.f, 0.f, 0.f});
    place.Reserve(&holder);
    // The interaction belongs to the holder before the late task arrives, so the task must attach
    // to it and not replace its character.
    place.StartInteract(&holder);
    auto task = std::make_shared<InteractTask>(&late, &place);
    int completed = 0;
    task->onComplete.On([&] { ++completed; });
    task->OnReachDestination();
    EXPECT_EQ(place.interactionModel->currentInteraction()->character(), &holder);
    Finish(place);
    EXPECT_EQ(completed, 1) << "it completes with the other's interaction";
}

TEST_F(TasksTest, SequenceRunsPastASynchronousTaskAndCompletesOnce) {
    Character& walker = Walker({0.f, 0.f, 0.f});
    auto& place = Place({0.f, 0.f, 0.f});
    std::vector<std::string> log;
    auto sequence = std::make_shared<CharacterTaskSequence>(&walker);
    auto interact = std::make_shared<InteractTask>(&walker, &place);
    // Append returns the sequence, which allows chaining. The two callbacks finish inside their
    // own execution, so Execute runs straight through them and stops at the interact task.
    sequence->Append(std::make_shared<CharacterCallback>(&walker, [&] { log.push_back("first"); }))
        .Append(std::make_shared<CharacterCallback>(&walker, [&] { log.push_back("second"); }))
        .Append(interact);
    int completed = 0;
    sequence->onComplete.On([&] { ++completed; });

    sequence->Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(completed, 0) << "the walk is still under way";
    // Gives the walk frames to arrive even though both stand at the origin; Finish is only
    // meaningful once the interaction has started.
    engine.StepSeconds(0.5);
    Finish(place);
    EXPECT_EQ(completed, 1);
    // An extra call after the end must neither run a task again nor raise onComplete a second
    // time.
    sequence->RunNextTask();
    EXPECT_EQ(completed, 1) << "a completed sequence stays completed";

    auto allSync = std::make_shared<CharacterTaskSequence>(&walker);
    // Null callbacks are accepted and count as finished tasks, so three of them complete the whole
    // sequence within Execute.
    allSync->Append(std::make_shared<CharacterCallback>(&walker, nullptr))
        .Append(std::make_shared<CharacterCallback>(&walker, nullptr))
        .Append(std::make_shared<CharacterCallback>(&walker, nullptr));
    int syncCompleted = 0;
    allSync->onComplete.On([&] { ++syncCompleted; });
    allSync->Execute();
    EXPECT_EQ(syncCompleted, 1);
    // The index ends one past the last task: 3 for tasks 0, 1 and 2.
    EXPECT_EQ(allSync->currentTaskIndex(), 3);
}

TEST_F(TasksTest, APauseLinkedToAPlaceDiesWithIt) {
    Character& walker = Walker({0.f, 0.f, 0.f});
    auto& place = Place({0.f, 0.f, 0.f}, 0.5f);
    auto task = std::make_shared<InteractTask>(&walker, &place);
    int completed = 0;
    task->onComplete.On([&] { ++completed; });
    task->OnReachDestination();
    Finish(place);
    // The 0.5 s pause is pending here. The task and its listener are still alive, so the silence
    // that follows comes from the destroyed place and not from a lost task.
    place.sceneObject().Destroy();
    engine.StepSeconds(1.0);
    EXPECT_EQ(completed, 0);
}

}  // namespace
