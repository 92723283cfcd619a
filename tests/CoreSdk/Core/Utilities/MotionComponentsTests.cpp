/*
 * Drives three scene components through a stepped engine and checks what they leave in transforms
 * and active flags. Each test has its own Engine, created before its objects; fields are set
 * directly on the components, and a step or a SetActive call then sets them working. The changer
 * tests share a fixture and a delay of 0.5 s. Their pending calls are tagged with a bool, false
 * for calls made on switching on and true for calls made on switching off, and changers share
 * these tags.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "CoreSdk/Core/Utilities/DelayedActiveChanger.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/SimpleRotator.h"
#include "CoreSdk/Core/Utilities/TransformRandomizer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Random.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::Utilities {
namespace {

using Platform::Engine;
using Platform::SceneObject;
namespace Math = Platform::Math;
using Platform::Tweening::Tweens;

// ---- SimpleRotator

TEST(SimpleRotator, TurnsAboutItsTargetsOwnAxesAtTheModifiedSpeed) {
    // Runs on both clocks with the time scale at one half, so the two must end at different
    // angles: one real second at 90 degrees per second gives 90 unscaled and 45 scaled.
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        Engine engine;
        engine.timeScale(0.5f);
        auto& object = SceneObject::Create("fan");
        auto& child = SceneObject::CreateChild(object, "blades");
        // Without the tilt the blades' own y axis would match the parent's, and a turn about the
        // wrong one would go unnoticed.
        const glm::quat tilt = Math::Euler(90.f, 0.f, 0.f);  // own y is world -z
        child.transform().localRotation(tilt);
        auto& rotator = object.AddComponent<SimpleRotator>();
        rotator._target = child.transform();
        rotator._rotateAxis = {0.f, 90.f, 0.f};
        rotator._rotateSpeed.SetStartValue(1.f);
        rotator._unscaledTime = unscaled;

        // The starting rotation is read after this step, so whatever the first frame turns stays
        // out of the measured angle.
        engine.Step();  // Start
        const glm::quat before = child.transform().localRotation();
        engine.StepFrames(60);  // one real second: half a second of game time when scaled
        const float turned = unscaled ? 90.f : 45.f;
        // Multiplying the turn on the right applies it about the object's own axes; on the left it
        // would be about the parent's.
        EXPECT_NEAR(Math::Angle(child.transform().localRotation(), before * Math::Euler(0.f, turned, 0.f)),
                    0.f, 0.05f);

        Platform::Object buff;
        rotator._rotateSpeed.AddModifier(buff, FloatModifier(2.f, NumericAction::Multiply));
        const glm::quat mid = child.transform().localRotation();
        // Twice the speed for half the frames gives the same angle again: scaled, 0.25 s of game
        // time at 180 degrees per second is 45.
        engine.StepFrames(30);
        EXPECT_NEAR(Math::Angle(child.transform().localRotation(), mid * Math::Euler(0.f, turned, 0.f)), 0.f,
                    0.05f);
    }
}

TEST(SimpleRotator, WithoutATargetNothingHappens) {
    Engine engine;
    Platform::Log::ResetCounters();
    auto& object = SceneObject::Create("fan");
    auto& target = SceneObject::Create("gone");
    object.AddComponent<SimpleRotator>()._target = target.transform();
    // Destroyed before the first frame, so the rotator holds a dead reference from its first
    // update on.
    target.Destroy();
    engine.StepFrames(3);
    EXPECT_EQ(Platform::Log::errorCount(), 0);
    EXPECT_EQ(object.transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
}

// ---- TransformRandomizer

TEST(TransformRandomizer, DrawsOnTheFirstFrameWithinTheRangesBothEndsIncluded) {
    Engine engine;
    // A fixed seed keeps the draw repeatable; the check that the scale is not 1 would otherwise
    // depend on luck.
    Math::Random::InitState(77);
    auto& object = SceneObject::Create("rock");
    auto& randomizer = object.AddComponent<TransformRandomizer>();
    randomizer._scaleRange = {1.2f, 0.8f};  // ends in either order
    randomizer._rotationMin = {0.f, -30.f, 5.f};
    randomizer._rotationMax = {0.f, 30.f, 5.f};
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.f));  // not before its first frame
    engine.Step();
    const glm::vec3 s = object.transform().localScale();
    // Exact equality, because one drawn factor has to serve the three axes.
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.x, s.z);
    EXPECT_GE(s.x, 0.8f);
    EXPECT_LE(s.x, 1.2f);
    EXPECT_NE(s.x, 1.f);
    // Only y has a range, so taking out the fixed 5 degrees about z leaves an angle as large as
    // the drawn y turn, at most 30; the extra 0.01 is for rounding.
    const glm::quat expected = Math::Euler(0.f, 0.f, 5.f);
    const float yaw = glm::degrees(glm::angle(glm::inverse(expected) * object.transform().localRotation()));
    EXPECT_LE(yaw, 30.01f);

    // Equal ends are both ends: the draw lands on them exactly.
    auto& fixed = SceneObject::Create("fixed");
    auto& r2 = fixed.AddComponent<TransformRandomizer>();
    r2._scaleRange = {0.5f, 0.5f};
    r2._rotationMin = r2._rotationMax = {10.f, 20.f, 30.f};
    engine.Step();
    EXPECT_EQ(fixed.transform().localScale(), glm::vec3(0.5f));
    EXPECT_NEAR(Math::Angle(fixed.transform().localRotation(), Math::Euler(10.f, 20.f, 30.f)), 0.f, 1e-2f);
}

// ---- DelayedActiveChanger

class DelayedActiveChangerTest : public ::testing::Test {
protected:
    // The holder is switched off before the component is added, so the fields are in place when
    // the test's SetActive(true) sets the changer working.
    DelayedActiveChanger& MakeChanger(const char* name, SceneObject& target, bool enable, bool disable,
                                      float delay, bool startOff = true) {
        auto& holder = SceneObject::Create(name);
        if (startOff) holder.SetActive(false);
        auto& changer = holder.AddComponent<DelayedActiveChanger>();
        changer._gameObject = target;
        changer._enable = enable;
        changer._disable = disable;
        changer._delay = delay;
        return changer;
    }

    DelayedActiveChangerTest() { Platform::Log::ResetCounters(); }

    // Must stay ahead of target: members are initialized in order of declaration, so the engine is
    // there when the initializer of target creates its object.
    Engine engine;
    SceneObject& target = SceneObject::Create("door");
};

TEST_F(DelayedActiveChangerTest, EnableSwitchesTheObjectOffAtOnceAndOnAfterTheDelay) {
    auto& changer = MakeChanger("changer", target, true, false, 0.5f);
    changer.sceneObject().SetActive(true);
    EXPECT_FALSE(target.activeSelf());
    engine.StepSeconds(0.45);
    EXPECT_FALSE(target.activeSelf());
    engine.StepSeconds(0.1);
    EXPECT_TRUE(target.activeSelf());
}

TEST_F(DelayedActiveChangerTest, DisableSwitchesTheObjectOnAtOnceAndOffAfterTheDelay) {
    // Starts from off, or the switch-on expected below would prove nothing.
    target.SetActive(false);
    auto& changer = MakeChanger("changer", target, false, true, 0.5f);
    changer.sceneObject().SetActive(true);
    EXPECT_TRUE(target.activeSelf());
    engine.StepSeconds(0.55);
    EXPECT_FALSE(target.activeSelf());
}

TEST_F(DelayedActiveChangerTest, SwitchingOffCancelsAndWithEnableSchedulesASwitchOn) {
    auto& changer = MakeChanger("changer", target, true, false, 0.5f);
    changer.sceneObject().SetActive(true);
    engine.StepSeconds(0.2);
    changer.sceneObject().SetActive(false);  // kills id false (its own call), schedules id true
    EXPECT_FALSE(Tweens::IsActive(false));
    EXPECT_TRUE(Tweens::IsActive(true));
    // Now at 0.65 s, past the 0.5 s at which the cancelled call was due. The new call counts from
    // the switch-off at 0.2 s and lands at 0.7 s.
    engine.StepSeconds(0.45);
    EXPECT_FALSE(target.activeSelf());
    engine.StepSeconds(0.1);
    EXPECT_TRUE(target.activeSelf());
}

TEST_F(DelayedActiveChangerTest, ASwitchOffCancelsThePendingCallsOfEveryChangerTaggedAlike) {
    auto& otherTarget = SceneObject::Create("lamp");
    auto& first = MakeChanger("first", target, true, false, 0.5f);
    auto& second = MakeChanger("second", otherTarget, true, false, 0.5f);
    first.sceneObject().SetActive(true);
    second.sceneObject().SetActive(true);
    engine.StepSeconds(0.1);
    second.sceneObject().SetActive(false);  // kills every call with id false: the first's too
    // The first's call was due at 0.5 s and the second's replacement at 0.6 s. At 1.1 s both times
    // are past, so a door that is still off has lost its call.
    engine.StepSeconds(1.0);
    EXPECT_FALSE(target.activeSelf());
    EXPECT_TRUE(otherTarget.activeSelf());  // from the second's own switch-off
}

TEST_F(DelayedActiveChangerTest, ASwitchOnAfterAQuickSwitchOffWaitsTheWholeDelay) {
    auto& changer = MakeChanger("changer", target, true, false, 0.5f);
    changer.sceneObject().SetActive(true);
    engine.StepSeconds(0.1);
    changer.sceneObject().SetActive(false);
    engine.StepSeconds(0.3);
    // On again at 0.4 s: the call due at 0.6 s must go and a new 0.5 s begin, so the door is off
    // at 0.7 s and on at 0.95 s.
    changer.sceneObject().SetActive(true);
    EXPECT_FALSE(target.activeSelf());
    engine.StepSeconds(0.3);  // the switch-off's call would have landed here
    EXPECT_FALSE(target.activeSelf());
    engine.StepSeconds(0.25);
    EXPECT_TRUE(target.activeSelf());
}

TEST_F(DelayedActiveChangerTest, PendingCallsDieWithTheChangerAndSpareADestroyedObject) {
    auto& changer = MakeChanger("changer", target, true, false, 0.5f);
    changer.sceneObject().SetActive(true);
    changer.sceneObject().Destroy();
    // A plain switch-off would leave a switch-on behind; destruction must not, so twice the delay
    // passes with the door still off.
    engine.StepSeconds(1.0);
    EXPECT_FALSE(target.activeSelf());
    EXPECT_EQ(Tweens::activeCount(), 0);

    auto& lamp = SceneObject::Create("lamp");
    auto& other = MakeChanger("other", lamp, true, false, 0.5f);
    other.sceneObject().SetActive(true);
    // Here the changer lives on and its target dies, so the call comes due for a destroyed object
    // and must log no error.
    lamp.Destroy();
    engine.StepSeconds(1.0);
    EXPECT_EQ(Platform::Log::errorCount(), 0);
}

}  // namespace
}  // namespace Marvek::Core::Utilities
