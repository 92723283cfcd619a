/*
 * Steps a headless engine frame by frame and checks what tweens have written, which callbacks have
 * run and what the handles report. A test builds tweens with chained settings, advances time with
 * Frames, where 60 frames make one second, then reads its locals and the Tween handle. Getters,
 * setters and callbacks hold references to those locals, so no frame may run while a live tween
 * still refers to a local that is gone. Values in mid-flight are compared with a tolerance,
 * because time is a sum of frame steps; many end values are compared exactly, so the last update
 * has to land on the end itself.
 */
#include <cmath>
#include <limits>

#include "TweenFixture.h"

namespace Platform::Tweening::testing {
namespace {

TEST_F(TweenTest, FloatTweenRunsOnTheTweensPhaseAndEndsExactlyAtItsEnd) {
    float v = 0.f;
    Tween t = Tweens::To(Get(v), Set(v), 10.f, 0.5f).SetEase(Ease::Linear);
    EXPECT_EQ(v, 0.f);  // nothing happens before the first update
    // 15 frames are 0.25 s, half of the 0.5 s duration, so a linear run from 0 to 10 stands at 5.
    Frames(15);
    EXPECT_NEAR(v, 5.f, 1e-3f);
    EXPECT_TRUE(t.playing());
    Frames(15);
    EXPECT_EQ(v, 10.f);
    EXPECT_TRUE(t.completed());
    EXPECT_FALSE(t.active());
}

TEST_F(TweenTest, NothingCompletesInsideTheCallThatCreatesIt) {
    float v = 0.f;
    int completions = 0;
    Tweens::To<float>(Get(v), Set(v), 3.f, 0.f).OnComplete([&] { ++completions; });
    Tweens::DelayedCall(0.f, [&] { ++completions; });
    // A null callback is accepted, and a sequence of zero length still waits for the first update
    // before it completes.
    Tweens::Sequence().Append(Tweens::DelayedCall(0.f, nullptr)).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(v, 0.f);
    Frames(1);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(v, 3.f);
}

TEST_F(TweenTest, BadDurationsDelaysAndLoopCountsFallBackToSafeValues) {
    float a = 0.f, b = 0.f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Tween negative = Tweens::To(Get(a), Set(a), 1.f, -2.f).SetDelay(nan).SetLoops(0);
    Tween notANumber = Tweens::To(Get(b), Set(b), 1.f, nan).SetDelay(-1.f);
    Tween forever = Tweens::DelayedCall(0.1f, nullptr).SetLoops(-5);
    EXPECT_EQ(negative.Duration(), 0.f);
    EXPECT_EQ(notANumber.delay(), 0.f);
    EXPECT_EQ(forever.loops(), -1);
    // One frame is enough to finish both only if the negative and NaN durations and delays count
    // as 0 and a loop count of 0 still gives one run.
    Frames(1);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    EXPECT_TRUE(negative.completed());
    EXPECT_TRUE(forever.active());
}

TEST_F(TweenTest, TweenCreatedInsideAnUpdateFirstRunsTheNextFrame) {
    int nestedDone = 0;
    long doneFrame = 0;
    Tweens::DelayedCall(0.f, [&] {
        Tweens::DelayedCall(0.f, [&] {
            ++nestedDone;
            doneFrame = engine.time().frameCount;
        });
    });
    // The outer call fires in frame 1 and adds the inner one while tweens are being updated. The
    // inner one must wait for frame 2, or a callback that keeps creating zero-length calls could
    // hold up a single frame forever.
    Frames(1);
    EXPECT_EQ(nestedDone, 0);
    Frames(1);
    EXPECT_EQ(nestedDone, 1);
    EXPECT_EQ(doneFrame, 2);
}

TEST_F(TweenTest, ValueTypesIntVectorsColourAndQuaternion) {
    int i = 0;
    glm::vec2 v2(0.f);
    glm::vec3 v3(0.f);
    glm::vec4 colour(1.f, 1.f, 1.f, 1.f);
    glm::quat q(1.f, 0.f, 0.f, 0.f);
    const glm::quat qEnd = Math::Euler(0.f, 90.f, 0.f);
    Tweens::To<int>([&] { return i; }, [&](const int& x) { i = x; }, 10, 1.f).SetEase(Ease::Linear);
    Tweens::To<glm::vec2>([&] { return v2; }, [&](const glm::vec2& x) { v2 = x; }, {2.f, 4.f}, 1.f)
        .SetEase(Ease::Linear);
    Tweens::To<glm::vec3>([&] { return v3; }, [&](const glm::vec3& x) { v3 = x; }, {1.f, 2.f, 3.f}, 1.f)
        .SetEase(Ease::Linear);
    Tweens::Color([&] { return colour; }, [&](const glm::vec4& x) { colour = x; }, {1.f, 0.f, 0.f, 1.f}, 1.f)
        .SetEase(Ease::Linear);
    Tweens::To<glm::quat>([&] { return q; }, [&](const glm::quat& x) { q = x; }, qEnd, 1.f)
        .SetEase(Ease::Linear);
    Frames(15);       // a quarter
    // An exact 2.5 would round to the even 2. The summed frame time puts the value just above it,
    // so 3 is expected.
    EXPECT_EQ(i, 3);  // 2.5 and a hair
    EXPECT_NEAR(v2.y, 1.f, 1e-3f);
    EXPECT_NEAR(v3.z, 0.75f, 1e-3f);
    EXPECT_NEAR(colour.g, 0.75f, 1e-3f);
    // A quarter of the 90 degree turn about y is 22.5 degrees.
    EXPECT_NEAR(Math::EulerAngles(q).y, 22.5f, 1e-2f);
    Frames(45);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v3, glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(colour, glm::vec4(1.f, 0.f, 0.f, 1.f));
    // A quaternion and its negation are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(q, qEnd)), 1.f, 1e-5f);
}

TEST(TweenValues, IntegersRoundHalvesToTheEvenNeighbour) {
    EXPECT_EQ(detail::ValueOps<int>::Eval(0, 5, 0.5), 2);
    EXPECT_EQ(detail::ValueOps<int>::Eval(0, 7, 0.5), 4);
    // The second argument is a change added to the start, not an end value: 10 with a change of -3
    // is 8.5 at half way and gives 8. Were -3 the end, the midpoint would be 3.5.
    EXPECT_EQ(detail::ValueOps<int>::Eval(10, -3, 0.5), 8);
}

TEST_F(TweenTest, FromRelativeAndVirtual) {
    float a = 5.f, b = 5.f, c = 5.f;
    // From a given value: set at once, then back to the end.
    Tweens::To<float>(Get(a), Set(a), 10.f, 0.5f).From(0.f);
    EXPECT_EQ(a, 0.f);
    // From(): from the given end to the present value.
    Tweens::To<float>(Get(b), Set(b), 1.f, 0.5f).From();
    EXPECT_EQ(b, 1.f);
    // Relative: the end is an offset from the start.
    Tweens::To<float>(Get(c), Set(c), 2.f, 0.5f).SetRelative();
    std::vector<float> seen;
    Tweens::Virtual(0.f, 1.f, 0.5f, [&](const float& x) { seen.push_back(x); });
    Frames(30);
    EXPECT_EQ(a, 10.f);
    EXPECT_EQ(b, 5.f);
    EXPECT_EQ(c, 7.f);
    // One call for each of the 30 frames in 0.5 s, so creating the tween makes no call of its own.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_EQ(seen.back(), 1.f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSettableForLaterTweens) {
    EXPECT_EQ(Tweens::defaultEase(), Ease::OutQuad);
    float a = 0.f, b = 0.f;
    Tweens::To<float>(Get(a), Set(a), 1.f, 1.f);
    // The default is taken when a tween is created: the first keeps out-quad, 1 - (1 - 0.5)² =
    // 0.75 at half time, and only the second is linear.
    Tweens::defaultEase(Ease::Linear);
    Tweens::To<float>(Get(b), Set(b), 1.f, 1.f);
    Frames(30);
    EXPECT_NEAR(a, 0.75f, 1e-3f);  // out-quad at half time
    EXPECT_NEAR(b, 0.5f, 1e-3f);
}

TEST_F(TweenTest, AuthoredCurveAsEase) {
    float v = 0.f;
    Tweens::To<float>(Get(v), Set(v), 10.f, 1.f).SetEase([](float t) { return t < 0.5f ? 0.f : 1.f; });
    // 29 frames give t = 0.483, below the step of the curve. The next check is at 31 frames, t =
    // 0.517, because at frame 30 rounding would decide on which side of 0.5 the time falls.
    Frames(29);
    EXPECT_EQ(v, 0.f);
    Frames(2);
    EXPECT_EQ(v, 10.f);
}

TEST_F(TweenTest, StartDelayHoldsStartAndFirstValue) {
    float v = 0.f;
    bool started = false;
    Tween t = Tweens::To<float>(Get(v), Set(v), 1.f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
        started = true;
    });
    Frames(29);
    EXPECT_FALSE(started);
    // Time spent in the delay is not counted as elapsed.
    EXPECT_EQ(t.Elapsed(), 0.f);
    Frames(1);
    EXPECT_TRUE(started);
    // The 0.5 s delay comes on top of the 0.5 s duration, so completion takes 60 frames in all.
    Frames(30);
    EXPECT_EQ(v, 1.f);
    EXPECT_TRUE(t.completed());
}

// The two tweens pull towards opposite signs, so the sign after one frame tells which of them
// wrote last. Both creation orders are tried, so that neither direction passes by chance.
TEST_F(TweenTest, CreationOrderDecidesWhoWritesLastOnOneValue) {
    for (const bool upFirst : {true, false}) {
        float v = 0.f;
        auto up = [&] { Tweens::To<float>(Get(v), Set(v), 100.f, 1.f).SetEase(Ease::Linear); };
        auto down = [&] { Tweens::To<float>(Get(v), Set(v), -100.f, 1.f).SetEase(Ease::Linear); };
        if (upFirst) {
            up();
            down();
        } else {
            down();
            up();
        }
        Frames(1);
        // The later-created tween ran second and its value stands.
        if (upFirst) {
            EXPECT_LT(v, 0.f);
        } else {
            EXPECT_GT(v, 0.f);
        }
        // Both tweens still refer to this pass's v. They must be gone before it leaves scope, or
        // the next pass would step tweens that write to a dead variable.
        Tweens::KillAll();
    }
}

struct LoopCase {
    LoopType type;
    float at075;  // value at 0.75 s of a 0 -> 1 tween of 0.5 s with 3 loops
    // Three loops end on a forward run for Yoyo, hence 1; Incremental adds 1 per loop and reaches
    // 3.
    float atEnd;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValuesElapsedAndDurationAcrossLoops) {
    const LoopCase c = GetParam();
    float v = 0.f;
    int steps = 0;
    Tween t = Tweens::To<float>(Get(v), Set(v), 1.f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(3, c.type)
                  .OnStepComplete([&] { ++steps; });
    EXPECT_FLOAT_EQ(t.Duration(), 1.5f);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    // 0.75 s is one whole loop and half of the second. Restart and Yoyo both read 0.5 there, as
    // the middle is the same in either direction; Incremental starts its second loop at 1 and
    // reads 1.5.
    Frames(45);
    EXPECT_NEAR(v, c.at075, 1e-3f);
    EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(false), 0.25f, 1e-4f);
    EXPECT_EQ(t.completedLoops(), 1);
    EXPECT_EQ(steps, 1);
    Frames(45);
    EXPECT_FLOAT_EQ(v, c.atEnd);
    EXPECT_TRUE(t.completed());
    // The last loop counts as a step too, so the callback runs three times and not just between
    // loops.
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 0.5f, 1.f},
                                           LoopCase{LoopType::Yoyo, 0.5f, 1.f},
                                           LoopCase{LoopType::Incremental, 1.5f, 3.f}));

TEST_F(TweenTest, YoyoRunsBackOnOddLoops) {
    float v = 0.f;
    Tweens::To<float>(Get(v), Set(v), 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // 40 frames are 0.667 s. The first loop takes 0.5 s, and the way back has covered a third: 1 -
    // 0.1667 / 0.5 = 2/3.
    Frames(40);
    EXPECT_NEAR(v, 2.f / 3.f, 1e-3f);  // 0.1667 s into the way back
    Frames(20);
    EXPECT_EQ(v, 0.f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedByHand) {
    float v = 0.f;
    bool completed = false;
    Tween t = Tweens::To<float>(Get(v), Set(v), 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
        completed = true;
    });
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
    Frames(600);
    EXPECT_TRUE(t.playing());
    EXPECT_EQ(t.completedLoops(), 20);
    // 600 frames are exactly 20 loops of 0.5 s. Ten more put the tween inside a loop, so Complete
    // has a part left to finish and must jump to 1.
    Frames(10);
    t.Complete();  // ends the present loop
    EXPECT_TRUE(completed);
    EXPECT_EQ(v, 1.f);
    EXPECT_FALSE(t.active());
}

TEST_F(TweenTest, UnscaledTweenAdvancesWithTimeScaleZero) {
    engine.timeScale(0.f);
    float scaled = 0.f, unscaled = 0.f;
    bool delayedFired = false;
    Tweens::To<float>(Get(scaled), Set(scaled), 1.f, 0.5f);
    Tween u = Tweens::To<float>(Get(unscaled), Set(unscaled), 1.f, 0.5f).SetUnscaled();
    // The last argument makes the call run on unscaled time; with a time scale of 0 it would
    // otherwise never fire.
    Tweens::DelayedCall(
        0.5f, [&] { delayedFired = true; }, true);
    Frames(30);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(unscaled, 1.f);
    EXPECT_TRUE(u.completed());
    EXPECT_TRUE(delayedFired);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    float v = 0.f;
    Tween t = Tweens::To<float>(Get(v), Set(v), 1.f, 1.f).SetEase(Ease::Linear);
    Frames(30);
    t.Pause();
    EXPECT_FALSE(t.playing());
    EXPECT_TRUE(t.active());
    Frames(30);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    t.Play();
    // Only unpaused frames count: 30 before the pause and 30 after it make up the full second.
    Frames(30);
    EXPECT_EQ(v, 1.f);
}

TEST_F(TweenTest, RestartRewindsToTheStartValueAndRunsAgain) {
    float v = 0.f;
    int starts = 0, completes = 0;
    Tween t = Tweens::To<float>(Get(v), Set(v), 1.f, 0.5f)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { ++starts; })
                  .OnComplete([&] { ++completes; });
    Frames(15);
    t.Restart();
    // The start value is written inside Restart, before another frame runs.
    EXPECT_EQ(v, 0.f);
    EXPECT_EQ(t.Elapsed(), 0.f);
    Frames(30);
    EXPECT_EQ(v, 1.f);
    // OnStart belongs to the tween and not to each run, so Restart does not fire it again. The
    // first run was cut off half way, which leaves one completion.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayedCallsWaitTheirTimeAndCanBeCancelled) {
    int fired = 0;
    Tweens::DelayedCall(0.5f, [&] { ++fired; });
    // The cancelled call would add 100, so a wrong firing can't be mistaken for the other timer's
    // single count.
    Tween cancelled = Tweens::DelayedCall(0.5f, [&] { fired += 100; }).SetId("timer");
    Frames(29);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(Tweens::IsActive("timer"));
    // Kill returns how many tweens it ended. It comes one frame before the call is due, and a
    // killed tween ends up neither active nor completed.
    EXPECT_EQ(Tweens::Kill("timer"), 1);
    Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(cancelled.active());
    EXPECT_FALSE(cancelled.completed());
}

TEST_F(TweenTest, CapacityOnlyReserves) {
    Tweens::SetCapacity(1000, 350);
    // Reserving room must not show up as live tweens; the count rises only when one is created.
    EXPECT_EQ(Tweens::activeCount(), 0);
    float v = 0.f;
    Tweens::To<float>(Get(v), Set(v), 1.f, 1.f);
    EXPECT_EQ(Tweens::activeCount(), 1);
}

}  // namespace
}  // namespace Platform::Tweening::testing
