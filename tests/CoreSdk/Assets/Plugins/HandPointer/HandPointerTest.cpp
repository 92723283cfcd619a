/*
 * Steps the looping hand pointer and its slider variant by exact frame counts and compares
 * positions, scales and alpha with the values due at that moment. MakePointer builds either kind
 * with the same short timings, which turn into whole frames at 60 a second. The expected numbers
 * depend on those timings, so a change there moves the checkpoints in both tests.
 */
#include <gtest/gtest.h>

#include "CoreSdk/Assets/Plugins/HandPointer/HandPointer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"

using Marvek::Plugins::UI::HandPointer;
using Marvek::Plugins::UI::HandPointerSlider;
using Platform::SceneObject;

namespace {

// Builds a pointer with its hand and circle already linked. The engine owns the object, so the
// reference is good only while the engine lives.
template <class P>
P& MakePointer(Platform::Engine& engine) {
    SceneObject& o = engine.Build(
        "pointer",
        [](SceneObject& root) {
            root.AddComponent<Platform::CanvasGroup>();
            auto& p = root.AddComponent<P>();
            p._hand = Platform::Ref(SceneObject::CreateChild(root, "hand", true).rectTransform());
            SceneObject& circle = SceneObject::CreateChild(root, "circle", true);
            p._circle = Platform::Ref(circle.rectTransform());
            p._circleCanvasGroup = Platform::Ref(&circle.AddComponent<Platform::CanvasGroup>());
            // Each half second is 30 frames, so delay, press and repel make a round of 90.
            p._clickDelay = 0.5f;
            p._clickDuration = 0.5f;
            p._repelDuration = 0.5f;
        },
        nullptr, true);
    return *o.GetComponent<P>();
}

}  // namespace

TEST(HandPointerTest, ClicksWithoutEndAndRestsWhenSwitchedOff) {
    Platform::Engine engine;
    HandPointer& pointer = MakePointer<HandPointer>(engine);
    auto& hand = *pointer._hand;
    auto& circle = *pointer._circle;
    ASSERT_TRUE(pointer.loop().active()) << "started at switch-on";

    // Each round at 60 frames a second: 30 frames of delay, 30 of press, 30 of repel.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Half of the delay. The next 45 frames lead to frame 60, where the press is complete, and
        // the last 30 to frame 90, where the round ends. The second pass finds the same values
        // only if the loop restarts without a gap.
        engine.StepFrames(15);
        EXPECT_EQ(circle.localScale(), glm::vec3(0.f)) << "the press waits its delay";
        engine.StepFrames(45);
        EXPECT_NEAR(hand.anchoredPosition().x, -1.5f, 0.01f);
        EXPECT_NEAR(hand.anchoredPosition().y, 4.5f, 0.01f);
        EXPECT_NEAR(hand.localScale().y, 0.8f, 0.01f);
        EXPECT_NEAR(circle.localScale().x, 2.f, 0.01f);
        EXPECT_NEAR(pointer._circleCanvasGroup->alpha(), 1.f, 0.01f) << "the flash";
        engine.StepFrames(30);
        EXPECT_NEAR(hand.anchoredPosition().x, 0.f, 0.01f) << "repelled";
        EXPECT_NEAR(hand.localScale().y, 1.f, 0.01f);
        EXPECT_NEAR(circle.localScale().x, 0.f, 0.01f);
        EXPECT_LT(pointer._circleCanvasGroup->alpha(), 0.05f) << "the flash faded by itself";
    }

    pointer.Hide();
    // A little longer than the fade has to take: by then alpha must have reached its end value.
    engine.StepSeconds(0.36);
    EXPECT_FLOAT_EQ(pointer.canvasGroup()->alpha(), 0.f);
    pointer.Show();
    engine.StepSeconds(0.36);
    EXPECT_FLOAT_EQ(pointer.canvasGroup()->alpha(), 1.f);

    engine.StepFrames(70);
    // Switching off must both stop the loop and put the parts back to rest at once, so the values
    // are read without another step.
    pointer.sceneObject().SetActive(false);
    EXPECT_FALSE(pointer.loop().active());
    EXPECT_EQ(hand.anchoredPosition(), glm::vec2(0.f));
    EXPECT_EQ(hand.localScale(), glm::vec3(1.f));
    EXPECT_EQ(circle.localScale(), glm::vec3(0.f));
    EXPECT_EQ(pointer._circleCanvasGroup->alpha(), 0.f);
    engine.StepSeconds(1.0);
    // Counts the tweens of the whole engine, so a flash or fade left running would show here too.
    EXPECT_EQ(Platform::Tweening::Tweens::activeCount(), 0);
}

TEST(HandPointerTest, SliderPressesSlidesLetsGoAndSlidesBack) {
    Platform::Engine engine;
    HandPointerSlider& slider = MakePointer<HandPointerSlider>(engine);
    // The loop starts at switch-on, so the slider is switched off while its points and durations
    // are set, and its next start uses the new values.
    slider.sceneObject().SetActive(false);
    slider._startLocalPos = {10.f, 0.f, 0.f};
    slider._endLocalPos = {110.f, 0.f, 0.f};
    slider._moveDuration = 0.5f;
    slider._moveBackDuration = 0.3f;
    slider.sceneObject().SetActive(true);
    EXPECT_EQ(slider.transform().localPosition().x, 10.f) << "starts from its start point";

    // Press 60 frames, slide 30, repel 30, back 18.
    engine.StepFrames(60);
    EXPECT_NEAR(slider.transform().localPosition().x, 10.f, 1e-3f) << "still while pressing";
    engine.StepFrames(30);
    EXPECT_NEAR(slider.transform().localPosition().x, 110.f, 0.01f) << "slid to the end";
    engine.StepFrames(30);
    EXPECT_NEAR(slider.transform().localPosition().x, 110.f, 0.01f) << "still while letting go";
    // Half of the 18 frames back: from 110 towards 10, the middle is 60. An eased move could be
    // elsewhere at this point.
    engine.StepFrames(9);
    EXPECT_NEAR(slider.transform().localPosition().x, 60.f, 0.01f) << "back, linearly";
    engine.StepFrames(9);
    EXPECT_NEAR(slider.transform().localPosition().x, 10.f, 0.01f);
    // After 60 + 30 + 30 + 18 = 138 frames one round is over, and the loop must still be running.
    EXPECT_TRUE(slider.loop().active());
}
