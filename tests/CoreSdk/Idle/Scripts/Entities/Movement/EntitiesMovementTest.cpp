/*
 * Drives one mover and a minimal walking entity frame by frame and checks the moves that result. A
 * test asks for a move, gets a shared model back and steps the engine; the walker's transform, its
 * eased speed and the model's state and signals then show what each frame did. Requesting a move
 * does not itself advance the walker, so tests can subscribe to the model after asking for it and
 * before the first step. Further tests cover the reuse and release of models and the heap
 * allocations made when a walk starts. The last tests call the static heading functions directly
 * and need no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/CountingAllocator.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Math/Math.h"
#include "Platform/Math/Rotation.h"

using namespace CoreSdk::Idle::Scripts::Entities::Movement;
using Platform::SceneObject;

namespace {

// The smallest thing a mover walks: its own transform, a speed and a reach radius.
class Walker : public Platform::Component, public IMoveEntity {
    PLATFORM_OBJECT(Walker, Platform::Component, IMoveEntity)

    Walker() = default;

    // Tests change this through SetStartValue or a modifier, and movementConfig() reads Value()
    // afresh on each call.
    ModifiedValue<float> walkSpeed{4.f};
    float reach = 0.1f;
    // Written through actualSpeed(float). Tests set it to 4 beforehand when they need full-speed
    // steps from the first frame.
    float eased = 0.f;
    Marvek::Core::Utilities::Blocker hold;

    Platform::Transform* moveTarget() const override { return &transform(); }
    Marvek::Core::Utilities::Blocker& blocker() override { return hold; }
    ModifiedValue<float>& speed() override { return walkSpeed; }
    float actualSpeed() const override { return eased; }
    void actualSpeed(float value) override { eased = value; }
    EntityMovementConfig movementConfig() const override { return {walkSpeed.Value(), 0.f, reach}; }
};

// Frames of 1/64 s.
class EntitiesMovementTest : public ::testing::Test {
protected:
    // 1/64 is exact in binary, so 64 steps make one second without accumulated rounding, and a
    // speed of 4 gives a step of exactly 0.0625.
    EntitiesMovementTest() : engine(Platform::EngineSettings{1.0 / 64.0, 0.02, {}}) {
        // Create is given no engine, so the objects are made in the constructor body, once the
        // engine member exists.
        mover = &SceneObject::Create("Mover").AddComponent<EntitiesMovement>();
        walker = &SceneObject::Create("Walker").AddComponent<Walker>();
    }

    // Many tests drop the returned model and still expect the walker to move, so the caller need
    // not hold it to keep a move going.
    std::shared_ptr<MoveModel> Move(const glm::vec3& to, std::function<void()> onReach = {}) {
        return mover->Move(*walker, to, std::move(onReach));
    }
    glm::vec3 position() const { return walker->transform().position(); }
    // In degrees. Headings on either side of 0 read as almost 360 degrees apart, so tests compare
    // them through DeltaAngle.
    float yaw() const { return walker->transform().eulerAngles().y; }

    Platform::Engine engine;
    EntitiesMovement* mover = nullptr;
    Walker* walker = nullptr;
};

TEST_F(EntitiesMovementTest, TheSpeedEasesUpToTheConfiguredSpeedAndNeverAbove) {
    Move({0.f, 0.f, 1000.f});
    float previous = 0.f;
    for (int frame = 0; frame < 64 * 4; ++frame) {
        engine.Step();
        // Checked on each of the 256 frames, so a dip or an overshoot in the middle of the ramp
        // fails even if the final speed is right.
        ASSERT_GE(walker->eased, previous) << "frame " << frame;
        ASSERT_LE(walker->eased, 4.f) << "frame " << frame;
        previous = walker->eased;
    }
    EXPECT_NEAR(walker->eased, 4.f, 1e-3f);
    // A raised speed is taken up at once, from the eased value.
    walker->walkSpeed.AddModifier(*walker, FloatModifier(2.f, NumericAction::Multiply));
    // The modifier doubles the configured speed: 4 * 2 = 8.
    engine.StepSeconds(4.0);
    EXPECT_NEAR(walker->eased, 8.f, 1e-3f);
}

TEST_F(EntitiesMovementTest, TheMoveStepsFromTheNextFrameOnAlongTheStraightLine) {
    // Starting at the configured speed keeps the ramp out of the expected distances: 4 / 64 =
    // 0.0625 per frame. The destination lies on +Z, so no turn is involved either.
    walker->eased = 4.f;
    Move({0.f, 0.f, 10.f});
    EXPECT_EQ(position(), glm::vec3(0.f));  // nothing happens inside Move
    engine.Step();
    EXPECT_NEAR(position().z, 4.f / 64.f, 1e-5f);
    engine.Step();
    EXPECT_NEAR(position().z, 8.f / 64.f, 1e-5f);
    EXPECT_FLOAT_EQ(position().x, 0.f);
}

TEST_F(EntitiesMovementTest, TheHeadingTakesTheShortestTurn) {
    struct Case {
        float startYaw;
        glm::vec3 destination;
        float endYaw;
    };
    // 350 -> 10 turns up through 360, 10 -> 350 turns down through 0.
    const std::vector<Case> cases{
        {350.f, {std::sin(glm::radians(10.f)) * 100.f, 0.f, std::cos(glm::radians(10.f)) * 100.f}, 10.f},
        {10.f, {std::sin(glm::radians(-10.f)) * 100.f, 0.f, std::cos(glm::radians(-10.f)) * 100.f}, 350.f}};
    for (const Case& c : cases) {
        // The heading depends on where the walk starts, so each case begins at the origin. The
        // destinations are 100 units away and 128 frames at speed 4 cover at most 8, so the first
        // case's move is still running when the second replaces it.
        walker->transform().position(glm::vec3(0.f));
        walker->transform().rotation(Platform::Math::Euler(0.f, c.startYaw, 0.f));
        Move(c.destination);
        for (int frame = 0; frame < 128; ++frame) {
            engine.Step();
            // The short turn is 20 degrees, so no yaw on the way may lie further than that from
            // the start. Going down from 350 the long way would pass 180, which is 170 away. The
            // extra 0.001 absorbs rounding.
            const float distance = std::fabs(Platform::Math::DeltaAngle(c.startYaw, yaw()));
            ASSERT_LE(distance, 20.001f) << "the long way round, at yaw " << yaw();
        }
        EXPECT_NEAR(Platform::Math::DeltaAngle(yaw(), c.endYaw), 0.f, 0.05f);
        EXPECT_NEAR(walker->transform().eulerAngles().x, 0.f, 1e-3f);
    }
}

// A walker heading straight on skips its angle conversions while nothing changed: a turn made
// by someone else, of the walker or of its parent, is still read at the next step.
TEST_F(EntitiesMovementTest, ATurnMadeBySomeoneElseIsReadAtTheNextStep) {
    Move({0.f, 0.f, 1000.f});
    engine.StepSeconds(2.0);
    ASSERT_NEAR(Platform::Math::DeltaAngle(yaw(), 0.f), 0.f, 1e-3f);

    walker->transform().rotation(Platform::Math::Euler(0.f, 90.f, 0.f));
    engine.Step();
    // One frame must begin the turn back without completing it, so the yaw lies strictly between
    // 60 and 90.
    EXPECT_LT(yaw(), 90.f);
    EXPECT_GT(yaw(), 60.f);
    engine.StepSeconds(2.0);
    EXPECT_NEAR(Platform::Math::DeltaAngle(yaw(), 0.f), 0.f, 0.05f);

    // Under a parent turned by a quarter, the walker turns its own rotation back to its heading.
    SceneObject& parent = SceneObject::Create("Parent");
    walker->transform().SetParent(&parent.transform());
    // A step under the unturned parent comes first, so the parent's later rotation is the change
    // the walker has to notice, separately from the reparenting.
    engine.Step();
    parent.transform().rotation(Platform::Math::Euler(0.f, 90.f, 0.f));
    engine.StepSeconds(2.0);
    EXPECT_NEAR(Platform::Math::DeltaAngle(yaw(), 0.f), 0.f, 0.05f);
    // World yaw is the parent's plus the local one: 90 + 270 = 360, which is heading 0.
    EXPECT_NEAR(Platform::Math::DeltaAngle(walker->transform().localEulerAngles().y, 270.f), 0.f, 0.05f);
}

TEST_F(EntitiesMovementTest, ATinyReachDistanceLandsExactlyOnTheDestination) {
    // A full step is 10 / 64 = 0.156, and 3 / 0.156 is 19.2 steps, so even at full speed whole
    // steps would jump over the destination. The last one has to be cut short to land on it.
    walker->reach = 1e-4f;  // far below half a frame's step
    walker->walkSpeed.SetStartValue(10.f);
    int reached = 0;
    auto model = Move({0.f, 0.f, 3.f}, [&reached] { ++reached; });
    // The cap of 640 frames, ten seconds, makes a walk that does not arrive a failure instead of
    // an endless loop.
    ASSERT_TRUE(engine.StepUntil([&] { return model->ended(); }, 64 * 10));
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(model->reached());
    EXPECT_FLOAT_EQ(position().z, 3.f);
    EXPECT_FLOAT_EQ(model->currentPosition().z, 3.f);
    EXPECT_TRUE(mover->currentModels().empty());
}

TEST_F(EntitiesMovementTest, APauseHoldsEveryoneAndKeepsTheEasedSpeed) {
    Move({0.f, 0.f, 1000.f});
    engine.StepSeconds(0.25);
    const float eased = walker->eased;
    ASSERT_GT(eased, 0.f);
    mover->Pause();
    const glm::vec3 held = position();
    engine.StepSeconds(1.0);
    EXPECT_EQ(position(), held);
    EXPECT_FLOAT_EQ(walker->eased, eased);
    mover->Unpause();
    engine.Step();
    EXPECT_GE(walker->eased, eased);
    // The first step after the pause covers one frame at the current speed, at most 0.0625. The
    // paused second is not made up for.
    EXPECT_NEAR(position().z - held.z, walker->eased / 64.f, 1e-5f);
}

TEST_F(EntitiesMovementTest, ABlockedEntityStillArrivesWhenAlreadyThere) {
    // The mover serves only as the key under which the block is held.
    walker->hold.Add(*mover);
    std::vector<std::string> log;
    // The distance of 0.05 is inside the reach of 0.1, so arrival needs no movement and the block
    // cannot prevent it.
    auto model = Move(glm::vec3(0.05f, 0.f, 0.f), [&log] { log.push_back("callback"); });
    model->onReachDestination.On([&log] { log.push_back("reach"); });
    model->onEnd.On([&log] { log.push_back("end"); });
    EXPECT_TRUE(log.empty());  // nothing inside Move
    engine.Step();
    // The order is part of the contract: the callback passed to Move, then onReachDestination,
    // then onEnd.
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "reach", "end"}));
    EXPECT_EQ(position(), glm::vec3(0.f));  // no step was taken
}

TEST_F(EntitiesMovementTest, ASecondMoveStopsTheFirstAndStartsFromWhereTheEntityIs) {
    std::vector<std::string> log;
    auto first = Move({0.f, 0.f, 100.f});
    first->onStop.On([&log] { log.push_back("stop"); });
    first->onEnd.On([&log] { log.push_back("end"); });
    engine.StepSeconds(0.5);
    const glm::vec3 here = position();
    auto second = Move({100.f, 0.f, 0.f});
    // No step lies between the two moves, so the first one's signals are dispatched inside the
    // second Move call.
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "end"}));
    EXPECT_TRUE(first->ended());
    EXPECT_FALSE(first->reached());
    EXPECT_EQ(second->currentPosition(), here);
    ASSERT_EQ(mover->currentModels().size(), 1u);
    EXPECT_EQ(mover->currentModels().front(), second);
}

TEST_F(EntitiesMovementTest, AHandedBackModelIsReusedAsANewMoveOnlyOnceNothingHoldsIt) {
    auto first = Move({0.f, 0.f, 100.f});
    int stops = 0;
    first->onStop.On([&stops] { ++stops; });
    engine.Step();
    // Kept only to compare addresses. Reuse shows as the same address with a different identity.
    const MoveModel* reusable = first.get();
    const Platform::ObjectId firstId = first->instanceId();
    auto second = Move({100.f, 0.f, 0.f});
    ASSERT_EQ(stops, 1);

    // Still held by a caller: it goes on reading as the stopped move.
    auto held = first;
    // Recycle receives one reference while `held` keeps another, so the third move must not take
    // this model.
    mover->Recycle(std::move(first));
    auto third = Move({0.f, 0.f, -100.f});
    EXPECT_NE(third.get(), reusable);
    EXPECT_TRUE(held->ended());
    EXPECT_EQ(held->instanceId(), firstId);

    held.reset();
    engine.Step();
    const glm::vec3 here = position();
    auto fourth = Move({0.f, 0.f, 1.f});
    // The checks below mean something only if this is the old object, hence an assert.
    ASSERT_EQ(fourth.get(), reusable);
    // As a new model: a later identity, no subscriber of the old move, nothing dispatched yet.
    EXPECT_GT(fourth->instanceId(), third->instanceId());
    EXPECT_FALSE(fourth->ended());
    EXPECT_FALSE(fourth->reached());
    // The same signal was dispatched when the first move was stopped, so the count must have been
    // reset.
    EXPECT_EQ(fourth->onStop.dispatchCount(), 0);
    EXPECT_EQ(fourth->currentPosition(), here);
    EXPECT_EQ(fourth->destination(), glm::vec3(0.f, 0.f, 1.f));
    fourth->Stop();
    // Stopping the fourth move dispatches through the reused signal. A subscriber left from the
    // first move would raise this to 2.
    EXPECT_EQ(stops, 1);
    // And it walks as any new move does.
    auto fifth = Move({0.f, 0.f, 1.f});
    ASSERT_TRUE(engine.StepUntil([&] { return fifth->reached(); }, 64 * 10));
    EXPECT_NEAR(position().z, 1.f, walker->reach);
}

TEST_F(EntitiesMovementTest, AWarmWalkStartAllocatesNothing) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    walker->walkSpeed.SetStartValue(10.f);
    float z = 0.f;
    auto walk = [&] {
        // The walker stands near the previous destination, so each walk must aim one unit further
        // to have a distance to cover.
        z += 1.f;
        auto model = Move({0.f, 0.f, z});
        model->onEnd.Once(*walker, [] {});  // as the character's own subscription
        return model;
    };
    // The warm-up rounds run to the end and hand their models back, which gives the measured walk
    // something to reuse.
    for (int i = 0; i < 2; ++i) {
        auto model = walk();
        ASSERT_TRUE(engine.StepUntil([&] { return model->ended(); }, 64 * 5));
        mover->Recycle(std::move(model));
    }
    test_alloc::AllocationCount count;
    auto model = walk();
    EXPECT_EQ(count.Stop(), 0u);
    ASSERT_TRUE(engine.StepUntil([&] { return model->reached(); }, 64 * 5));
}

// A walker's very first walk, with nothing handed back to the mover: a model the mover made ready
// at its start, which reads as a move made then (an identity between those of the objects made
// before and after it, nothing dispatched) and walks as one.
TEST_F(EntitiesMovementTest, AFirstWalkTakesAReadyModelAsANewMoveWithoutAllocating) {
    walker->walkSpeed.SetStartValue(10.f);
    {
        auto warm = Move({0.f, 0.f, 1.f});  // the scheduler's and the engine's lists
        ASSERT_TRUE(engine.StepUntil([&] { return warm->ended(); }, 64 * 5));
    }
    // A second walker, because the first has already walked and this test is about an entity's
    // first move.
    Walker& other = SceneObject::Create("Other").AddComponent<Walker>();
    other.walkSpeed.SetStartValue(10.f);
    // Identities rise in order of creation. Objects made on both sides of the move show that the
    // model gets its identity when the move starts, not when it was made ready.
    Platform::Object before;
    std::shared_ptr<MoveModel> model;
    {
        test_alloc::AllocationCount count;
        model = mover->Move(other, {0.f, 0.f, 2.f}, {});
        model->onEnd.Once(other, [] {});  // as the character's own subscription
        // Only the count depends on the allocator, so the rest of the test still runs without it.
        if (test_alloc::available()) EXPECT_EQ(count.Stop(), 0u);
    }
    Platform::Object after;
    EXPECT_GT(model->instanceId(), before.instanceId());
    EXPECT_LT(model->instanceId(), after.instanceId());
    EXPECT_TRUE(model->alive());
    EXPECT_FALSE(model->ended());
    EXPECT_EQ(model->entity(), &other);
    EXPECT_EQ(model->onEnd.dispatchCount(), 0);
    int reached = 0;
    model->onReachDestination.On([&reached] { ++reached; });
    ASSERT_TRUE(engine.StepUntil([&] { return model->ended(); }, 64 * 5));
    EXPECT_EQ(reached, 1);
    EXPECT_NEAR(other.transform().position().z, 2.f, other.reach);
}

TEST_F(EntitiesMovementTest, AnEndedMoveNobodyHoldsIsFreedWithWhatItsRoutineKept) {
    // Weak pointers watch the models without keeping them alive. The shared ones go at the end of
    // the inner block.
    std::weak_ptr<MoveModel> reached;
    std::weak_ptr<MoveModel> stopped;
    {
        walker->walkSpeed.SetStartValue(10.f);
        auto first = Move({0.f, 0.f, 1.f});
        reached = first;
        ASSERT_TRUE(engine.StepUntil([&] { return first->reached(); }, 64 * 5));
        auto second = Move({0.f, 0.f, 100.f});
        stopped = second;
        engine.Step();
        second->Stop();
    }
    engine.Step();
    EXPECT_TRUE(reached.expired());
    EXPECT_TRUE(stopped.expired());
}

TEST_F(EntitiesMovementTest, AnArrivalCallbackMayStartTheNextMoveOfTheSameEntity) {
    walker->walkSpeed.SetStartValue(10.f);
    walker->reach = 1e-4f;
    std::shared_ptr<MoveModel> next;
    // The callback runs before onReachDestination, so the nested Move stops the first move while
    // its arrival is still being handled.
    auto first = Move({0.f, 0.f, 1.f}, [&] { next = Move({0.f, 0.f, 3.f}); });
    int firstReached = 0;
    first->onReachDestination.On([&firstReached] { ++firstReached; });
    ASSERT_TRUE(engine.StepUntil([&] { return next != nullptr; }, 64 * 5));
    EXPECT_TRUE(first->ended());
    EXPECT_EQ(firstReached, 0);  // its subscribers went with the stop
    ASSERT_TRUE(engine.StepUntil([&] { return next->ended(); }, 64 * 5));
    EXPECT_TRUE(next->reached());
    EXPECT_FLOAT_EQ(position().z, 3.f);
}

TEST_F(EntitiesMovementTest, TheMoversSpeedScalesTheStepButNotTheEasedSpeed) {
    walker->eased = 4.f;
    mover->speed().AddModifier(*walker, FloatModifier(2.f, NumericAction::Multiply));
    Move({0.f, 0.f, 100.f});
    engine.Step();
    EXPECT_FLOAT_EQ(walker->eased, 4.f);
    // The step is 4 * 2 / 64 = 0.125, while the eased speed stays at the walker's own 4.
    EXPECT_NEAR(position().z, 8.f / 64.f, 1e-5f);
}

TEST_F(EntitiesMovementTest, TheTrackedPositionDecidesTheArrival) {
    walker->walkSpeed.SetStartValue(10.f);
    walker->reach = 1e-4f;
    auto model = Move({0.f, 0.f, 2.f});
    engine.StepFrames(4);
    // Four frames at speed 10 cover at most 0.625 of the 2 units, so the move is still under way.
    // From here the destination is about 50.04 away, over 320 steps of 10 / 64, so a walk measured
    // from the transform would exceed the cap below.
    walker->transform().position({50.f, 0.f, 0.f});  // moved by something else
    ASSERT_TRUE(engine.StepUntil([&] { return model->ended(); }, 64 * 5));
    EXPECT_TRUE(model->reached());
    EXPECT_FLOAT_EQ(model->currentPosition().z, 2.f);
}

TEST_F(EntitiesMovementTest, DestroyingTheMoverEndsItsMovesSilently) {
    int ends = 0;
    auto model = Move({0.f, 0.f, 100.f});
    model->onEnd.On([&ends] { ++ends; });
    mover->sceneObject().Destroy();
    engine.Step();
    EXPECT_TRUE(model->ended());
    // Unlike a stop or a replacement by another move, this end sets the state without dispatching
    // onEnd.
    EXPECT_EQ(ends, 0);
    const glm::vec3 here = position();
    engine.StepFrames(3);
    EXPECT_EQ(position(), here);
}

TEST(EntitiesMovementMath, AZeroDirectionLooksAlongTheIdentity) {
    EXPECT_FLOAT_EQ(BaseMover::LookYaw(glm::vec3(0.f)), 0.f);
    EXPECT_NEAR(BaseMover::LookYaw({1.f, 0.f, 0.f}), 90.f, 1e-3f);
    // 190 - 360 = -170 and -190 + 360 = 170. Exactly 180 stays as it is, so the upper end belongs
    // to the range.
    EXPECT_FLOAT_EQ(BaseMover::WrapDifference(190.f), -170.f);
    EXPECT_FLOAT_EQ(BaseMover::WrapDifference(-190.f), 170.f);
    EXPECT_FLOAT_EQ(BaseMover::WrapDifference(180.f), 180.f);
}

// The heading is the yaw of the rotation that looks along the direction, in [0, 360), for
// pitched, backward and nearly vertical directions alike.
TEST(EntitiesMovementMath, TheHeadingIsTheLookRotationsYaw) {
    for (const glm::vec3 d :
         {glm::vec3(0.f, 0.f, 1.f), glm::vec3(0.f, 0.f, -2.f), glm::vec3(-1.f, 0.f, 0.f),
          glm::vec3(-1e-7f, 0.f, 1.f), glm::vec3(3.f, -1.f, -4.f), glm::vec3(-0.5f, 2.f, 0.1f),
          glm::vec3(1e-4f, 1.f, -1e-4f), glm::vec3(0.f, -1.f, 0.f), glm::vec3(1e-30f, 0.f, 0.f)}) {
        SCOPED_TRACE(::testing::Message() << d.x << ", " << d.y << ", " << d.z);
        const float expected = Platform::Math::EulerAngles(Platform::Math::LookRotation(d)).y;
        const float yaw = BaseMover::LookYaw(d);
        EXPECT_GE(yaw, 0.f);
        // The direction (-1e-7, 0, 1) tests this bound: its yaw is about -0.000006 degrees, and
        // adding 360 in float rounds to 360 itself.
        EXPECT_LT(yaw, 360.f);
        // Wraps the difference into a range around zero, so 359.999 against 0.001 counts as
        // -0.002. Adding 540 keeps the fmod argument positive.
        EXPECT_NEAR(std::fmod(yaw - expected + 540.f, 360.f) - 180.f, 0.f, 1e-2f);
    }
}

}  // namespace
