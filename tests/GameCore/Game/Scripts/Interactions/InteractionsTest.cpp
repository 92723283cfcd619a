/*
 * Runs interaction places frame by frame and checks when a run completes, in what order its
 * listeners hear of it, and who may start one. MakePlace builds a place with its own model and a
 * recording effect, and Record adds listeners for the place and the model to the same log. Timed
 * places finish by themselves, while manual ones wait for Complete calls. The progress tests hang
 * a ring below a timed place and read its fill and visibility.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "CoreSdk/CountingAllocator.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Interactions/InteractionEffect.h"
#include "GameCore/Game/Scripts/Interactions/InteractionProgressView.h"
#include "GameCore/Game/Scripts/Interactions/ManualCompletePlace.h"
#include "GameCore/Game/Scripts/Interactions/TimeInteractionPlace.h"
#include "Platform/Core/Engine.h"
#include "Platform/UI/Image.h"

using namespace GameCore::Game::Scripts::Interactions;
using CoreSdk::Core::Modules::LocalModulesContainer;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Records what the place's model announces, in order.
class RecordingEffect : public InteractionEffect {
    PLATFORM_OBJECT(RecordingEffect, InteractionEffect)

    std::vector<std::string>* log = nullptr;
    // The log is handed over only after the object is built, so both callbacks must cope with a
    // null pointer.
    void OnStartInteract() override {
        if (log) log->push_back("effect start");
    }
    void OnComplete(const InteractionPtr& interaction) override {
        if (log) log->push_back(interaction ? "effect complete" : "effect complete without interaction");
    }
};

// Frames of 1/64 s, so that every delay below is an exact number of frames.
class InteractionsTest : public ::testing::Test {
protected:
    // 1/64 is exact in binary, so summed frame times carry no rounding error: 0.5 s is 32 frames
    // and 0.125 s is 8.
    InteractionsTest() : engine(Platform::EngineSettings{1.0 / 64.0, 0.02, {}}) {}

    // Effects subscribe through deferred callbacks, which are held back until the executor is
    // initialized.
    void SetUp() override { CoreSdk::Core::Api::CallbackExecutor::Initialize(); }

    // The local container comes first, so the place's model is bound before anything else wakes.
    template <class Place>
    Place& MakePlace(float completeDelay = 0.f, float startDuration = 1.f) {
        SceneObject& o = engine.Build("place", [completeDelay, startDuration](SceneObject& p) {
            p.AddComponent<LocalModulesContainer>();
            auto& place = p.AddComponent<Place>();
            place._completeDelay = completeDelay;
            // Only timed places take the start duration; for a manual place the argument is
            // ignored.
            if constexpr (std::is_base_of_v<TimeInteractionPlace, Place>)
                place._startDuration = startDuration;
            p.AddComponent<RecordingEffect>();
        });
        o.GetComponent<RecordingEffect>()->log = &log;
        engine.Step();  // the effect's deferred switch-on
        return *o.GetComponent<Place>();
    }
    Character& MakeCharacter(const std::string& name = "worker") {
        return *engine.Build(name, [](SceneObject& c) { c.AddComponent<Character>(); })
                    .GetComponent<Character>();
    }
    // Call it after MakePlace, which binds the model used here, and before StartInteract, so that
    // no signal is missed.
    void Record(BaseInteractionPlace& place) {
        place.onComplete.On([this] { log.push_back("place complete"); });
        place.interactionModel->onComplete.On([this] { log.push_back("model complete"); });
    }

    Platform::Engine engine;
    std::vector<std::string> log;
};

TEST_F(InteractionsTest, TimedRunCompletesPlaceThenEffectsThenModelAndFreesTheModel) {
    auto& place = MakePlace<TimeInteractionPlace>(0.f, 0.5f);
    Character& worker = MakeCharacter();
    Record(place);
    ASSERT_TRUE(place.interactionModel) << "the local container injected the place's own model";

    InteractionPtr run = place.StartInteract(&worker);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->duration(), 0.5f);
    EXPECT_FALSE(place.CanInteract(&worker)) << "one interaction at a time";
    EXPECT_EQ(place.StartInteract(&worker), run) << "a second start answers the running interaction";

    engine.StepSeconds(0.5);
    // The model's signal comes last, so a listener on the place or the effect runs before the
    // model has announced its completion.
    EXPECT_EQ(log, (std::vector<std::string>{"effect start", "place complete", "effect complete",
                                             "model complete"}));
    EXPECT_TRUE(place.completed());
    EXPECT_FALSE(place.interactionModel->started());
    EXPECT_FALSE(place.interactionModel->currentInteraction());
    EXPECT_TRUE(place.CanInteract(&worker));
}

// A timed place's first interaction, and a task waiting for its model, in a level whose free
// lists are warm: nothing of it is made in that frame.
TEST_F(InteractionsTest, AFreshTimedPlacesFirstRunAndItsWaiterAllocateNothing) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    // The effect writes to this log too, so its room is set aside first and a growing vector
    // cannot add an allocation to the count.
    log.reserve(16);
    Character& worker = MakeCharacter();
    auto& warm = MakePlace<TimeInteractionPlace>(0.f, 0.5f);
    warm.interactionModel->onComplete.Once([] {});
    ASSERT_TRUE(warm.StartInteract(&worker));
    // Lets the warm-up run finish, so that what it used is back in the free lists before the
    // counted start.
    engine.StepSeconds(0.5);
    auto& place = MakePlace<TimeInteractionPlace>(0.f, 0.5f);
    int heard = 0;

    test_alloc::AllocationCount count;
    // Only the start and the one-shot subscription are counted; building the place and the worker
    // happens before the counter exists.
    InteractionPtr run = place.StartInteract(&worker);
    place.interactionModel->onComplete.Once([&heard] { ++heard; });
    EXPECT_EQ(count.Stop(), 0u);

    ASSERT_TRUE(run);
    engine.StepSeconds(0.5);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(place.interactionModel->started());
    // Dispatching by hand shows that the one-shot listener was removed after its first call, as
    // the count stays at 1.
    place.interactionModel->onComplete.Dispatch();
    EXPECT_EQ(heard, 1) << "heard once";
}

TEST_F(InteractionsTest, CompletionDelayCountsOnlyAboveATenthOfASecond) {
    struct Case {
        float completeDelay;
        float expectedWait;
    };
    // 0.1 s is treated as no delay, so the model completes in the same frame as the place. 0.125 s
    // is above the limit and waits its full 8 frames: after 7 the model is still pending, and the
    // next one completes it.
    for (Case c : {Case{0.1f, 0.f}, Case{0.125f, 0.125f}}) {
        SCOPED_TRACE(c.completeDelay);
        log.clear();
        auto& place = MakePlace<TimeInteractionPlace>(c.completeDelay, 0.25f);
        Record(place);
        place.StartInteract(&MakeCharacter());
        engine.StepSeconds(0.25);
        ASSERT_EQ(log.back(), c.expectedWait > 0.f ? "place complete" : "model complete");
        if (c.expectedWait > 0.f) {
            engine.StepSeconds(c.expectedWait - 1.0 / 64.0);
            EXPECT_EQ(log.back(), "place complete") << "one frame early";
            engine.Step();
            EXPECT_EQ(log.back(), "model complete");
        }
    }
}

TEST_F(InteractionsTest, ManualModelWithADelayCompletesThatMuchLater) {
    auto& place = MakePlace<ManualCompletePlace>(2.f);
    Record(place);
    place.StartInteract(&MakeCharacter());
    // Waiting longer than the 2 s delay shows that the delay is counted from the Complete call and
    // not from the start.
    engine.StepSeconds(5.0);
    EXPECT_EQ(log, std::vector<std::string>{"effect start"}) << "a manual run waits for its owner";

    place.Complete();
    place.interactionModel->Complete();
    // The single "model complete" entry checked below proves that the repeated call neither queues
    // another completion nor restarts the delay.
    place.interactionModel->Complete();  // a pending completion ignores a second one
    EXPECT_TRUE(place.interactionModel->started());
    engine.StepSeconds(2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"effect start", "place complete", "effect complete",
                                             "model complete"}));
    EXPECT_FALSE(place.interactionModel->started());
}

TEST_F(InteractionsTest, ZeroDurationNeverCompletesInsideTheStartingCall) {
    auto& place = MakePlace<TimeInteractionPlace>(0.f, 0.f);
    Record(place);
    InteractionPtr run = place.StartInteract(&MakeCharacter());
    ASSERT_TRUE(run);
    // Even with no duration the run must outlive the call, because listeners subscribe to the
    // returned interaction. A completion fired inside the call would reach nobody and leave the
    // model started.
    EXPECT_FALSE(run->completed());
    EXPECT_TRUE(place.interactionModel->started());
    engine.Step();
    EXPECT_TRUE(run->completed());
    EXPECT_EQ(log.back(), "model complete")
        << "the place heard the completion it subscribed to after starting";
    EXPECT_FALSE(place.interactionModel->started());
}

TEST_F(InteractionsTest, AReservedPlaceServesOnlyItsHolder) {
    auto& place = MakePlace<ManualCompletePlace>();
    Character& holder = MakeCharacter("holder");
    Character& other = MakeCharacter("other");
    std::vector<bool> changes;
    place.onReserveChanged.On([&](bool r) { changes.push_back(r); });

    place.Reserve(&holder);
    EXPECT_FALSE(place.CanInteract(&other));
    // A refused start returns null on an idle place but the running interaction on a busy one. A
    // non-null answer therefore does not mean the caller's own run began; the interaction's
    // character tells whose it is.
    EXPECT_FALSE(place.StartInteract(&other)) << "nothing runs: nothing to answer";
    EXPECT_FALSE(place.interactionModel->started());
    InteractionPtr run = place.StartInteract(&holder);
    ASSERT_TRUE(run);
    EXPECT_EQ(place.StartInteract(&other), run) << "a refused start answers the running interaction";
    EXPECT_EQ(run->character(), &holder);

    place.UnReserve(&other);  // the argument is not compared with the holder
    EXPECT_FALSE(place.reserved());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(InteractionsTest, ADelayedCompletionDiesWithItsCharacter) {
    auto& place = MakePlace<ManualCompletePlace>(0.5f);
    Character& worker = MakeCharacter();
    Record(place);
    place.StartInteract(&worker);
    place.interactionModel->Complete();
    // The pending completion is tied to the character, so destroying it cancels the delay. The
    // step of 1 s is twice the delay, which would also catch a late completion.
    worker.sceneObject().Destroy();
    engine.StepSeconds(1.0);
    EXPECT_EQ(log, std::vector<std::string>{"effect start"});
    EXPECT_TRUE(place.interactionModel->started()) << "the place stays started, as the model never completed";
}

TEST_F(InteractionsTest, StartTurnsTheCharacterToTheInteractPoint) {
    auto& place = MakePlace<ManualCompletePlace>();
    place.transform().eulerAngles({0.f, 90.f, 0.f});
    Character& worker = MakeCharacter();
    place.StartInteract(&worker);
    // The turn is spread over frames, so the angle is read only after half a second.
    engine.StepSeconds(0.5);
    EXPECT_NEAR(worker.transform().eulerAngles().y, 90.f, 0.01f);
}

TEST_F(InteractionsTest, EffectsFollowOnlyWhileSwitchedOn) {
    auto& place = MakePlace<ManualCompletePlace>();
    auto& effectObject = place.sceneObject();
    effectObject.SetActive(false);
    EXPECT_EQ(place.interactionModel->onStart.count(), 0);
    effectObject.SetActive(true);
    // Switching on subscribes through a deferred callback, so the count is right only after a
    // frame.
    engine.Step();
    EXPECT_EQ(place.interactionModel->onStart.count(), 1) << "switching off and on leaves one subscription";
}

// The progress ring: a target of 0 must read as full rather than NaN, and toggling it keeps one
// subscription to each model signal.
class ProgressViewTest : public InteractionsTest {
protected:
    void SetUp() override {
        InteractionsTest::SetUp();
        SceneObject& o = engine.Build("place", [](SceneObject& p) {
            p.AddComponent<LocalModulesContainer>();
            p.AddComponent<TimeInteractionPlace>();
            SceneObject::BuildChild(p, "ring", [](SceneObject& r) {
                r.AddComponent<CoreSdk::Core::Views::ViewPresenter>();
                r.AddComponent<Platform::ShapeImage>();
                r.AddComponent<InteractionProgressView>();
            });
        });
        place = o.GetComponent<TimeInteractionPlace>();
        SceneObject& ring = o.GetChild(0);
        view = ring.GetComponent<InteractionProgressView>();
        view->_progressImage = ring.GetComponent<Platform::ShapeImage>();
        view->_view = ring.GetComponent<CoreSdk::Core::Views::ViewPresenter>();
        // The view gets its image and presenter after the object is built, so the ring is switched
        // off and on to enable it again with both set.
        ring.SetActive(false);
        ring.SetActive(true);
    }
    TimeInteractionPlace* place = nullptr;
    InteractionProgressView* view = nullptr;
};

TEST_F(ProgressViewTest, FillsWithProgressAndReadsZeroDurationAsFull) {
    struct Case {
        float duration;
        double after;
        float fill;
    };
    for (Case c : {Case{0.f, 1.0 / 64.0, 1.f}, Case{1.f, 0.25, 0.25f}}) {
        SCOPED_TRACE(c.duration);
        // Half full matches neither expected value, so a fill that was never written fails the
        // check.
        view->_progressImage->fillAmount(0.5f);
        place->_startDuration = c.duration;
        place->StartInteract(&MakeCharacter());
        // The run without duration has finished after one frame and must read 1, where 0 / 0 would
        // give NaN. The 1 s run has used 16 of its 64 frames, so it reads 0.25.
        engine.StepSeconds(c.after);
        float fill = view->_progressImage->fillAmount();
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_NEAR(fill, c.fill, 1e-5f);
        // Ends the longest run as well, since starting on a busy place would return the old
        // interaction instead of a new one.
        engine.StepSeconds(1.0);
    }
}

TEST_F(ProgressViewTest, ShowsWhileRunningAndKeepsOneSubscriptionAcrossToggles) {
    auto& model = *place->timeInteractionModel();
    SceneObject& ring = view->sceneObject();
    // SetUp has already toggled the ring once, so a subscription left behind by either toggle
    // would raise the counts below above 1.
    ring.SetActive(false);
    ring.SetActive(true);
    EXPECT_EQ(model.onStart.count(), 1);
    EXPECT_EQ(model.onComplete.count(), 1);
    EXPECT_EQ(model.onTimeProgress.count(), 1);

    place->_startDuration = 0.5f;
    place->StartInteract(&MakeCharacter());
    // The view keeps itself in the presenter's hide blocker for as long as the run lasts and takes
    // itself out on completion.
    EXPECT_TRUE(view->_view->hideBlocker.Contains(*view)) << "shown for the run";
    engine.StepSeconds(0.5);
    EXPECT_FALSE(view->_view->hideBlocker.Contains(*view)) << "hidden when the model completes";

    ring.SetActive(false);
    EXPECT_EQ(model.onStart.count(), 0);
    EXPECT_EQ(model.onTimeProgress.count(), 0);
}

}  // namespace
