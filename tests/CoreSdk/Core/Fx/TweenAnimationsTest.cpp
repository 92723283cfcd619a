/*
 * These tests check components that animate a transform's scale, rotation or position, by stepping
 * the engine and comparing the transform with hand-worked values. Bouncers add a kick at once and
 * let it fade frame by frame, while the punchers, the zoom and the position bouncer run on tweens
 * whose handles the tests inspect. Components that start when switched on are added to an inactive
 * object, configured and then activated, since they would otherwise start with unset fields. The
 * exact figures rest on a frame of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CoreSdk/Core/Fx/BounceData.h"
#include "CoreSdk/Core/Fx/Bouncer.h"
#include "CoreSdk/Core/Fx/PositionBouncer.h"
#include "CoreSdk/Core/Fx/Puncher.h"
#include "CoreSdk/Core/Fx/RotationPuncher.h"
#include "CoreSdk/Core/Fx/TransformPuncher.h"
#include "CoreSdk/Core/Fx/ViewsFx/ChangeablePulser.h"
#include "CoreSdk/Core/Fx/ZoomAnimation.h"
#include "CoreSdk/Core/Utilities/RotatePuncher.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Math/Math.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Tweening/Tweens.h"

using namespace Marvek::Core::Fx;
using Platform::SceneObject;
using Platform::Tweening::Tween;

namespace {

class TweenAnimationsTest : public ::testing::Test {
protected:
    Platform::Engine engine;

    // The log counters are global, so errors from an earlier test would otherwise be counted in
    // this one.
    void SetUp() override { Platform::Log::ResetCounters(); }
    // Undoes the muting that one test switches on; in TearDown it also happens if that test fails
    // early.
    void TearDown() override { Platform::Log::Quiet(false); }

    // A straight line from (0, 0) to (1, 1): the progress of a punch is also its strength, which
    // makes the expected scales easy to work out.
    static std::shared_ptr<const CoreSdk::Core::Configs::CurveConfig> Ramp() {
        auto curve = std::make_shared<CoreSdk::Core::Configs::CurveConfig>();
        curve->curve = Platform::Math::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        return curve;
    }
    // A puncher kicking its own object's scale by up to +0.5 along a ramp over 0.5 s.
    Puncher& MakePuncher(SceneObject& object, bool loopOnStart = false) {
        // Switched off while the fields are filled in, so the component sees its curve and target
        // when it is enabled.
        object.SetActive(false);
        auto& p = object.AddComponent<Puncher>();
        p._curve = Ramp();
        p._target = &object.transform();
        p._punch = glm::vec3(0.5f);
        p._loopOnStart = loopOnStart;
        object.SetActive(true);
        return p;
    }
    // The fields may be set on a live object here, because nothing is kicked until Bounce is
    // called. The parameters are the size of a kick, the speed at which it fades and the cap on
    // the stored kick.
    static Bouncer& MakeBouncer(SceneObject& object, float iteration, float speed, float max = 1.f) {
        auto& b = object.AddComponent<Bouncer>();
        b._targetTransform = &object.transform();
        b._iterationScale = iteration;
        b._zoomOutSpeed = speed;
        b._maxScale = max;
        return b;
    }
};

// One axis is enough where the kick is the same on all three.
float ScaleX(SceneObject& o) {
    return o.transform().localScale().x;
}

}  // namespace

TEST_F(TweenAnimationsTest, BouncerKicksAtOnceAndEasesASixthOfTheExcessPerFrameAtSpeedTen) {
    SceneObject& object = SceneObject::Create("coin");
    Bouncer& bouncer = MakeBouncer(object, 0.1f, 10.f);
    bouncer.Bounce();
    EXPECT_FLOAT_EQ(ScaleX(object), 1.1f);
    EXPECT_FLOAT_EQ(bouncer.additionalScale(), 0.1f);

    // At speed 10 a frame takes 10 / 60 = 1/6 of the excess, leaving 0.1 × 5/6, about 0.083.
    engine.Step();
    EXPECT_NEAR(ScaleX(object) - 1.f, 0.1f * 5.f / 6.f, 1e-5f);
    // The stored kick decays linearly: 10 × 0.1 per second.
    EXPECT_NEAR(bouncer.additionalScale(), 0.1f - 1.f / 60.f, 1e-5f);
    // The excess shrinks by the same factor again: (5/6)² = 25/36.
    engine.Step();
    EXPECT_NEAR(ScaleX(object) - 1.f, 0.1f * 25.f / 36.f, 1e-5f);

    // A second kick adds to what is left of the stored kick, within the maximum.
    bouncer._maxScale = 0.15f;
    // The stored kick is down to 0.1 − 2/60, about 0.067. Adding 0.1 gives 0.167, which the cap
    // cuts to 0.15.
    bouncer.Bounce();
    EXPECT_FLOAT_EQ(ScaleX(object), 1.15f);
}

TEST_F(TweenAnimationsTest, BouncerLeavesAScaleAtOrBelowOneOnAnAxisAlone) {
    SceneObject& object = SceneObject::Create("coin");
    MakeBouncer(object, 0.1f, 10.f);
    // Y is exactly 1 while x and z lie above it. Without a kick, five updates must leave all three
    // as they are.
    object.transform().localScale({1.5f, 1.f, 1.5f});
    engine.StepFrames(5);
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.5f, 1.f, 1.5f));
}

TEST_F(TweenAnimationsTest, BouncerPassesItsKickOnAndRefusesALinkCycle) {
    // The cycle below logs errors on purpose; muting keeps them out of the output while they are
    // still counted.
    Platform::Log::Quiet(true);
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    // A speed of 0 stops the fading, so that kicks add up to exact sums.
    Bouncer& first = MakeBouncer(a, 0.1f, 0.f);
    Bouncer& second = MakeBouncer(b, 0.2f, 0.f);
    first._linkedBouncer = {&second};
    first.Bounce();
    // The linked bouncer uses its own kick size, 0.2, and not the 0.1 of the one that passed it
    // on.
    EXPECT_FLOAT_EQ(ScaleX(b), 1.2f);

    second._linkedBouncer = {&first};  // a cycle
    first.Bounce();
    second.Bounce();
    // Three calls have reached each object by now: 1 + 3 × 0.1 for a and 1 + 3 × 0.2 for b.
    EXPECT_FLOAT_EQ(ScaleX(a), 1.3f);  // once from each call, never from the link back
    EXPECT_FLOAT_EQ(ScaleX(b), 1.6f);
    EXPECT_EQ(Platform::Log::errorCount(), 2);  // each bouncer reports it once
    first.Bounce();
    EXPECT_EQ(Platform::Log::errorCount(), 2);
}

TEST_F(TweenAnimationsTest, BounceDataLosesItsKickOnTheFirstUpdateForItsMaximumIsZero) {
    SceneObject& object = SceneObject::Create("coin");
    BounceData data;
    data.Target = &object.transform();
    data.Bounce(0.2f, 1.f);
    EXPECT_FLOAT_EQ(ScaleX(object), 1.2f);
    engine.Step();
    // BounceData is a plain object that the engine does not update, so its owner has to call this
    // each frame.
    data.OnUpdate(0.2f, 1.f);
    EXPECT_FLOAT_EQ(data._additionalScale, 0.f);
    EXPECT_LT(ScaleX(object), 1.2f);
    data.Enabled = false;
    // While disabled a bounce must not store a kick, so the value stays at the 0 left by the
    // update.
    data.Bounce(0.2f, 1.f);
    EXPECT_FLOAT_EQ(data._additionalScale, 0.f);
}

TEST_F(TweenAnimationsTest, PuncherLoopsFromItsStartDelayAndIsResetWhenSwitchedOff) {
    SceneObject& object = SceneObject::Create("icon");
    object.SetActive(false);
    auto& p = object.AddComponent<Puncher>();
    p._curve = Ramp();
    p._target = &object.transform();
    p._punch = glm::vec3(0.5f);
    // _loopOnStart is not set here, so this also covers its default: the loop begins by itself
    // after the delay.
    p._startDelay = 1.f;
    object.SetActive(true);

    // 55 frames are about 0.92 s, still inside the 1 s delay.
    engine.StepFrames(55);
    EXPECT_FLOAT_EQ(ScaleX(object), 1.f);
    engine.StepFrames(20);  // 1.25 s
    EXPECT_GT(ScaleX(object), 1.f);
    EXPECT_TRUE(p.punchTweener().playing());
    engine.StepSeconds(1.0);  // loops forever
    EXPECT_TRUE(p.punchTweener().playing());

    object.SetActive(false);
    // Switching off has to restore the scale itself, because the tween was stopped somewhere along
    // the ramp.
    EXPECT_FLOAT_EQ(ScaleX(object), 1.f);
    EXPECT_FALSE(p.punchTweener().active());
    engine.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(ScaleX(object), 1.f);
}

TEST_F(TweenAnimationsTest, PunchAnswersTheRunningPunchAndPunchLoopHonoursKillOnReUse) {
    SceneObject& object = SceneObject::Create("icon");
    Puncher& p = MakePuncher(object);
    Tween first = p.Punch();
    engine.StepSeconds(0.25);
    // Half of the 0.5 s punch has run, so the ramp stands at 0.5 and adds 0.5 × 0.5 = 0.25.
    EXPECT_NEAR(ScaleX(object), 1.25f, 0.02f);
    // Asking for a punch while one runs gives back the same handle and starts nothing new.
    EXPECT_TRUE(p.Punch() == first);

    p._killOnReUse = false;
    p.PunchLoop();  // one runs: nothing happens
    EXPECT_TRUE(p.punchTweener() == first);
    // A loop count of 1 shows that the running punch was not turned into a loop either.
    EXPECT_EQ(first.loops(), 1);

    p._killOnReUse = true;
    p.PunchLoop();
    // With _killOnReUse on, the old punch is killed and a new tween takes its place, one that
    // repeats forever (−1).
    EXPECT_FALSE(first.active());
    EXPECT_FALSE(p.punchTweener() == first);
    EXPECT_EQ(p.punchTweener().loops(), -1);
}

TEST_F(TweenAnimationsTest, StopEasesTheTargetBackAndAPlayRightAfterItPunchesAgain) {
    SceneObject& object = SceneObject::Create("icon");
    Puncher& p = MakePuncher(object);
    p.Play();
    engine.StepSeconds(0.2);
    p.Stop();
    EXPECT_FALSE(p.punchTweener().active());
    // The scale was about 1.2 at the stop, and 0.4 s is enough for the way back.
    engine.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(ScaleX(object), 1.f);

    // Brings up a reset tween again, so that the next Play meets one that is still running.
    p.Stop();
    engine.Step();
    // With this off a running punch would block a new one, which is how the test can tell whether
    // the reset tween is mistaken for a punch.
    p._killOnReUse = false;
    p.Play();  // the reset tween is not a punch: this one starts
    EXPECT_TRUE(p.punchTweener().active());
    EXPECT_FALSE(p.resetTweener().active());
    engine.StepSeconds(0.2);
    EXPECT_GT(ScaleX(object), 1.1f);
}

TEST_F(TweenAnimationsTest, RotatePuncherPutsTheRotationBackWhenSwitchedOff) {
    SceneObject& object = SceneObject::Create("icon");
    object.SetActive(false);
    auto& p = object.AddComponent<Marvek::Core::Utilities::RotatePuncher>();
    p._curve = Ramp();
    p._target = &object.transform();
    p._punch = glm::vec3(0.f, 0.f, 40.f);
    object.SetActive(true);
    engine.StepSeconds(0.25);
    // glm's quaternion constructor takes w first, so (1, 0, 0, 0) is the identity, the rotation
    // the object started with.
    EXPECT_GT(Platform::Math::Angle(object.transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)), 10.f);
    object.SetActive(false);
    EXPECT_LT(Platform::Math::Angle(object.transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)),
              1e-3f);
}

TEST_F(TweenAnimationsTest, RotationPuncherAlternatesTheDirectionOfItsKicks) {
    SceneObject& object = SceneObject::Create("icon");
    object.SetActive(false);
    auto& p = object.AddComponent<RotationPuncher>();
    p._target = &object.transform();
    p._punch = glm::vec3(0.f, 0.f, 30.f);
    p._zoomTime = 0.5f;
    object.SetActive(true);
    EXPECT_EQ(p.direction(), -1);

    // Sample the first swing of each kick: its sign follows the direction.
    engine.StepFrames(4);
    // DeltaAngle gives a signed angle, so a small negative turn counts as below zero even when the
    // Euler angle reads close to 360.
    const float firstKick = Platform::Math::DeltaAngle(0.f, object.transform().localEulerAngles().z);
    EXPECT_LT(firstKick, 0.f);
    // Waits for the flip itself instead of a fixed time, since the direction changes when the next
    // kick begins.
    engine.StepUntil([&] { return p.direction() == 1; });
    engine.StepFrames(4);
    const float secondKick = Platform::Math::DeltaAngle(0.f, object.transform().localEulerAngles().z);
    EXPECT_GT(secondKick, 0.f);
    engine.StepUntil([&] { return p.direction() == -1; });

    // Stopped mid-kick: the rotation goes back where the kick started.
    engine.StepFrames(4);
    p.StopLoop();
    EXPECT_LT(Platform::Math::Angle(object.transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)),
              1e-3f);
    // A second is twice the length of a kick, so a loop still running would have changed the
    // direction by now.
    engine.StepSeconds(1.0);
    EXPECT_EQ(p.direction(), -1);  // the loop ended
}

TEST_F(TweenAnimationsTest, PositionBouncerSwingsBetweenPlusAndMinusDelta) {
    SceneObject& object = SceneObject::Create("arrow");
    object.SetActive(false);
    auto& b = object.AddComponent<PositionBouncer>();
    b._target = &object.transform();
    b._delta = glm::vec3(0.f, 1.f, 0.f);
    b._moveTime = 0.5f;
    object.SetActive(true);
    // The first leg goes from the rest position 0 to +1 in 0.5 s; the following ones cover the
    // whole way between +1 and −1 in the same time.
    engine.StepSeconds(0.51);
    EXPECT_NEAR(object.transform().localPosition().y, 1.f, 1e-3f);
    engine.StepSeconds(0.5);
    EXPECT_NEAR(object.transform().localPosition().y, -1.f, 1e-3f);
    engine.StepSeconds(0.5);  // yo-yo: back towards +delta
    EXPECT_NEAR(object.transform().localPosition().y, 1.f, 1e-2f);
    EXPECT_TRUE(b.bounceTweener().playing());
}

TEST_F(TweenAnimationsTest, TransformPuncherWeighsEachLaterPunchAQuarterMore) {
    SceneObject& host = SceneObject::Create("puncher");
    auto& puncher = host.AddComponent<TransformPuncher>();
    SceneObject& target = SceneObject::Create("target");
    Marvek::Core::Animations::Configs::PunchConfig config;
    config.punch = glm::vec3(0.4f);
    config.duration = 1.f;
    config.vibrato = 1;

    auto first = puncher.Punch(target.transform(), config);
    // The gap between the two punches puts them at different phases, so their deltas differ and
    // swapped weights would show.
    engine.StepFrames(6);
    auto second = puncher.Punch(target.transform(), config);
    engine.StepFrames(6);
    EXPECT_EQ(puncher.punchCount(target.transform()), 2u);
    engine.Step();  // the scale is summed in the next frame's update, from this frame's deltas
    // Both deltas are read before the next step, because that step sums these values and then
    // moves the tweens on.
    const glm::vec3 a = first->delta();
    const glm::vec3 b = second->delta();
    engine.Step();
    EXPECT_GT(b.x, 0.f);
    EXPECT_NE(a.x, b.x);
    // The first punch weighs 0.5 and the second a quarter more: 0.5 × 1.25 = 0.625.
    EXPECT_NEAR(ScaleX(target), 1.f + 0.5f * a.x + 0.625f * b.x, 1e-5f);

    // Completed punches leave, and with the last one the scale is 1 again.
    bool completed = false;
    first->onComplete.On([&](PunchModel* m) { completed = m == first.get(); });
    engine.StepSeconds(1.1);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(first->completed);
    EXPECT_EQ(puncher.punchCount(target.transform()), 0u);
    // Compared exactly, since the scale is set back to 1 and not left at a rounded sum.
    EXPECT_EQ(target.transform().localScale(), glm::vec3(1.f));
}

TEST_F(TweenAnimationsTest, TransformPuncherDropsAKilledPunchAndADestroyedTarget) {
    SceneObject& host = SceneObject::Create("puncher");
    auto& puncher = host.AddComponent<TransformPuncher>();
    SceneObject& target = SceneObject::Create("target");
    Marvek::Core::Animations::Configs::PunchConfig config;
    config.duration = 1.f;
    auto model = puncher.Punch(target.transform(), config);
    engine.StepFrames(10);
    // No step follows before the checks, so the kill alone has to remove the punch and restore the
    // scale.
    model->tween.Kill();
    EXPECT_EQ(puncher.punchCount(target.transform()), 0u);
    EXPECT_EQ(target.transform().localScale(), glm::vec3(1.f));

    SceneObject& doomed = SceneObject::Create("doomed");
    puncher.Punch(doomed.transform(), config);
    doomed.Destroy();
    engine.StepFrames(3);  // nothing reaches the destroyed transform
}

TEST_F(TweenAnimationsTest, ZoomAnimationPopsFromZeroToOneEachTimeItIsSwitchedOn) {
    SceneObject& object = SceneObject::Create("popup");
    object.SetActive(false);
    object.AddComponent<ZoomAnimation>();
    // The second round shows that switching off leaves the object ready to play the same animation
    // again.
    for (int round = 0; round < 2; ++round) {
        object.SetActive(true);
        EXPECT_EQ(object.transform().localScale(), glm::vec3(0.f));
        engine.StepSeconds(0.5);
        EXPECT_GT(ScaleX(object), 1.f);  // the out-back overshoot
        // 1.05 s in total, by which time the overshoot has settled at 1.
        engine.StepSeconds(0.55);
        EXPECT_FLOAT_EQ(ScaleX(object), 1.f);
        object.SetActive(false);
        EXPECT_EQ(object.transform().localScale(), glm::vec3(0.f));
    }
}

TEST_F(TweenAnimationsTest, ChangeablePulserPunchesOnEveryChangeWhileSwitchedOn) {
    SceneObject& parent = SceneObject::Create("view");
    auto& changeable = parent.AddComponent<Marvek::Core::Utilities::Changeable>();
    // The pulser's object is a child of the one with the Changeable, so ChangeablePulser has to
    // find it further up the hierarchy.
    SceneObject& child = SceneObject::CreateChild(parent, "icon");
    auto& pulser = child.AddComponent<Marvek::Core::Utilities::Pulser>();
    pulser._selfTarget = true;
    pulser._zoomDelta = 0.1f;
    pulser._maxScale = 2.f;
    child.AddComponent<ViewsFx::ChangeablePulser>();

    changeable.onChange.Dispatch();
    changeable.onChange.Dispatch();
    // Two changes add 0.1 each, well below the maximum of 2, and no frame passes in between to let
    // the pulse fade.
    EXPECT_FLOAT_EQ(pulser.scale(), 1.2f);
    child.SetActive(false);
    // With the child off this change must not reach the pulser; a third pulse would give 1.3.
    changeable.onChange.Dispatch();
    EXPECT_FLOAT_EQ(pulser.scale(), 1.2f);
}
