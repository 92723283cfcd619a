/*
 * Runs the tween shortcuts on scene objects and checks where alpha, position, scale, rotation or
 * label text stand after a known stretch of engine time. A test builds its objects, starts a
 * tween, steps the fixture's engine and reads the target back, so the order of steps and checks is
 * part of what is expected. Some tests also destroy an owner, a component or a destination while a
 * tween runs, then step again before looking at the tween, which tells a stopped tween from a
 * finished one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "CoreSdk/Core/Utilities/TweenShortcuts.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Rotation.h"

namespace Marvek::Core::Utilities {
namespace {

using Platform::Engine;
using Platform::SceneObject;
using Platform::Tweening::Ease;
using Platform::Tweening::Tweens;

// The tolerance is absolute and applies to each component by itself, so an error of 0.0009 on all
// three axes still passes with the default.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// GoogleTest constructs a new fixture for each test, so every test starts with its own engine and
// a changed time scale stays within its test.
class TweenShortcutsTest : public ::testing::Test {
protected:
    Engine engine;  // frames of 1/60 s
};

TEST_F(TweenShortcutsTest, FadesRunOnGameTimeAndStopWithTheGroupsObject) {
    auto& panel = SceneObject::Create("panel", nullptr, true);
    auto& group = panel.AddComponent<Platform::CanvasGroup>();
    group.alpha(0.f);
    auto in = TweenShortcuts::FadeIn(group, 0.5f).SetEase(Ease::Linear);
    EXPECT_FALSE(in.unscaled());
    engine.timeScale(0.5f);
    engine.StepFrames(30);  // half a real second: 0.25 s of game time
    // 0.25 s of a linear 0.5 s fade is half the alpha. One frame at half speed is 1/120 s, or
    // about 0.017 of alpha, so the tolerance allows for roughly one frame.
    EXPECT_NEAR(group.alpha(), 0.5f, 0.02f);
    engine.timeScale(1.f);
    engine.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha(), 1.f);
    EXPECT_TRUE(in.completed());

    // A fade of 1 s is cut after 0.2 s, so it cannot have ended by itself. Inactive together with
    // not completed then means it was stopped through the panel.
    auto out = TweenShortcuts::FadeOut(group, 1.f);
    engine.StepSeconds(0.2);
    EXPECT_LT(group.alpha(), 1.f);
    panel.Destroy();
    engine.Step();
    EXPECT_FALSE(out.active());
    EXPECT_FALSE(out.completed());
}

TEST_F(TweenShortcutsTest, AFadeWhoseGroupAloneIsDestroyedStopsWithoutWriting) {
    auto& panel = SceneObject::Create("panel", nullptr, true);
    // Clearing the counters here makes the zero below speak for this fade alone.
    Platform::Log::ResetCounters();
    auto& group = panel.AddComponent<Platform::CanvasGroup>();
    auto out = TweenShortcuts::FadeOut(group, 1.f);
    engine.Step();
    // Only the component goes and the panel lives on, so the end of the object cannot be what
    // stops this fade.
    group.Destroy();
    engine.StepFrames(2);
    EXPECT_FALSE(out.active());
    EXPECT_EQ(Platform::Log::errorCount(), 0);
}

TEST_F(TweenShortcutsTest, ConfigureWithIdTagsLinksAndPutsOnGameTime) {
    auto& owner = SceneObject::Create("owner");
    float value = 0.f;
    // The tween starts on unscaled time so that the check below proves the configure call changed
    // it. At 5 s it is also far too long to finish within the single step after the owner is
    // destroyed.
    auto tween = Tweens::Virtual<float>(0.f, 1.f, 5.f, [&](const float& v) { value = v; }).SetUnscaled(true);
    auto configured = TweenShortcuts::ConfigureWithId(tween, "fx", owner);
    EXPECT_FALSE(configured.unscaled());
    EXPECT_TRUE(Tweens::IsActive("fx"));
    owner.Destroy();
    engine.Step();
    EXPECT_FALSE(Tweens::IsActive("fx"));
}

TEST_F(TweenShortcutsTest, RelativeMoveFollowsAMovingDestination) {
    auto& box = SceneObject::Create("box");
    auto& slot = SceneObject::Create("slot");
    slot.transform().position({10.f, 0.f, 0.f});
    // The end is the slot's position plus the offset, read again as the slot moves. At 0.75 s the
    // box is therefore at 0.75 * (10, 1, 20) = (7.5, 0.75, 15), not on a line to the first
    // destination.
    auto tween = TweenShortcuts::RelativeMove(box.transform(), slot.transform(), {0.f, 1.f, 0.f}, 1.f)
                     .SetEase(Ease::Linear);
    engine.StepSeconds(0.5);
    slot.transform().position({10.f, 0.f, 20.f});
    engine.StepSeconds(0.25);
    // Three quarters of the way from the start to where the slot is now.
    ExpectNear(box.transform().position(), glm::vec3(7.5f, 0.75f, 15.f), 0.2f);
    engine.StepSeconds(0.3);
    ExpectNear(box.transform().position(), {10.f, 1.f, 20.f});

    // A destination that goes away leaves the end where it was last seen.
    box.transform().position({0.f, 0.f, 0.f});
    slot.transform().position({4.f, 0.f, 0.f});
    auto second = TweenShortcuts::RelativeMove(box.transform(), slot.transform(), {}, 0.5f);
    // This step lets the tween run once while the slot exists, so that there is a last seen
    // position to fall back on.
    engine.Step();
    slot.Destroy();
    engine.StepSeconds(1.0);
    EXPECT_TRUE(second.completed());
    ExpectNear(box.transform().position(), {4.f, 0.f, 0.f});
}

TEST_F(TweenShortcutsTest, JumpGoesOutAndBackInTwoHalves) {
    auto& box = SceneObject::Create("box");
    box.transform().localPosition({1.f, 0.f, 0.f});
    // The offset is added to the local start: (1, 0, 0) + (0, 2, 0) gives the peak (1, 2, 0) at
    // 0.5 s. The second half takes the box back to where it began.
    auto jump = TweenShortcuts::Jump(box.transform(), {0.f, 2.f, 0.f}, 1.f);
    engine.StepSeconds(0.5);
    ExpectNear(box.transform().localPosition(), {1.f, 2.f, 0.f}, 0.01f);
    engine.StepSeconds(0.25);
    ExpectNear(box.transform().localPosition(), {1.f, 1.f, 0.f}, 0.05f);  // in-out-sine: halfway
    engine.StepSeconds(0.3);
    ExpectNear(box.transform().localPosition(), {1.f, 0.f, 0.f});
    EXPECT_TRUE(jump.completed());
}

TEST_F(TweenShortcutsTest, JumpUpWithScaleKicksThenReturnsToTheStart) {
    auto& coin = SceneObject::Create("coin");
    coin.transform().localPosition({0.f, 1.f, 0.f});
    auto seq = TweenShortcuts::JumpUpWithScale(coin.transform(), {0.f, 3.f, 0.f}, 2.f, 0.4f, 0.6f, 0.5f,
                                               Ease::Linear);
    // 0.4 s is exactly 24 frames, and the extra half frame guards against rounding that would stop
    // short of the peak. A frame of the return would already move the coin 3/36 = 0.083, more than
    // the tolerance.
    engine.StepSeconds(0.4 + 1.0 / 120.0);
    ExpectNear(coin.transform().localPosition(), {0.f, 4.f, 0.f}, 0.05f);
    ExpectNear(coin.transform().localScale(), glm::vec3(2.f), 0.05f);
    // The position returns to the start, but the scale ends on the separate end value of 0.5
    // rather than on the scale the coin had before.
    engine.StepSeconds(0.7);
    EXPECT_TRUE(seq.completed());
    ExpectNear(coin.transform().localPosition(), {0.f, 1.f, 0.f});
    ExpectNear(coin.transform().localScale(), glm::vec3(0.5f));
}

TEST_F(TweenShortcutsTest, DoCounterWritesEveryValueAndEndsOnTheEnd) {
    auto& o = SceneObject::Create("counter", nullptr, true);
    auto& label = o.AddComponent<Platform::Label>();
    std::vector<int> seen;
    TweenShortcuts::DoCounter(label, 10, 20, 0.5f, [&](int v) { seen.push_back(v); });
    engine.StepSeconds(0.6);
    EXPECT_EQ(label.text(), "20");
    // An assertion rather than an expectation, because calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 20);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);

    // Counting down works too, here without a callback, and the text has no thousands separator.
    auto negative = TweenShortcuts::DoCounter(label, 0, -1500, 0.1f);
    engine.StepSeconds(0.2);
    EXPECT_EQ(label.text(), "-1500");
}

TEST_F(TweenShortcutsTest, DoSmoothRotateTurnsBySpeedTimesFrameTimeForItsDuration) {
    auto& wheel = SceneObject::Create("wheel");
    TweenShortcuts::DoSmoothRotate(wheel.transform(), 60.f, 1.f);
    engine.StepFrames(1);
    // One frame: a turn of one degree about each own axis.
    EXPECT_NEAR(
        Platform::Math::Angle(wheel.transform().localRotation(), Platform::Math::Euler(1.f, 1.f, 1.f)), 0.f,
        1e-2f);
    // The turn lasts 1 s, so after 2 s it must be over. The rotation is sampled then and compared
    // with a later one, which avoids working out the total turn.
    engine.StepSeconds(2.0);
    const glm::quat after = wheel.transform().localRotation();
    engine.StepSeconds(0.5);
    EXPECT_NEAR(Platform::Math::Angle(wheel.transform().localRotation(), after), 0.f, 1e-4f);  // over
}

TEST_F(TweenShortcutsTest, JumpXReachesTheDestinationAndSurvivesALongerJump) {
    auto& box = SceneObject::Create("box");
    // The first leg brings x to 1 within 0.4 s, and the rest of the 1 s total leads to the
    // destination.
    TweenShortcuts::JumpX(box.transform(), {5.f, 2.f, 3.f}, 1.f, 1.f, 0.4f, Ease::Linear);
    engine.StepSeconds(0.4 + 1.0 / 120.0);
    EXPECT_NEAR(box.transform().position().x, 1.f, 0.05f);
    engine.StepSeconds(0.7);
    ExpectNear(box.transform().position(), {5.f, 2.f, 3.f});

    auto& other = SceneObject::Create("other");
    // The first leg of 0.6 s is longer than the total of 0.3 s, so no time is left for the second.
    // The sequence must still complete and end exactly on the destination.
    auto seq = TweenShortcuts::JumpX(other.transform(), {5.f, 0.f, 0.f}, 1.f, 0.3f, 0.6f, Ease::Linear);
    engine.StepSeconds(1.0);
    EXPECT_TRUE(seq.completed());
    EXPECT_NEAR(other.transform().position().x, 5.f, 1e-3f);
}

}  // namespace
}  // namespace Marvek::Core::Utilities
