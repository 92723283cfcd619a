/*
 * Checks a tutorial mask that moves and resizes a hole over a target, points a hand at it and
 * places a label, with a backdrop fading alongside. Targets arrive as canvas positions, world
 * points projected through the main camera, or UI elements, and each kind treats the offset and
 * the label differently. A show runs for about 1 s: the hole moves during the first half and the
 * hand fades in during the second, so 1.1 s steps wait for the whole of it. A new show or hide
 * stops the sequence before it and continues from the values on screen.
 */
#include <gtest/gtest.h>

#include "CoreSdk/Core/UI/TutorialMask/TutorialMask.h"
#include "Platform/Core/Engine.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Image.h"

using Marvek::Core::UI::Elements::SingleLabelPanel;
using Marvek::Core::UI::TutorialMask::MaskData;
using Marvek::Core::UI::TutorialMask::TutorialMask;
using Marvek::Core::UI::TutorialMask::UiMask;
using Platform::CanvasGroup;
using Platform::RectTransform;
using Platform::SceneObject;

namespace {

// Half of this, 60, is the distance from the centre of the resting hole to its edge and returns in
// the label positions expected below.
constexpr float kDefaultDiameter = 120.f;
// The two axes are used differently: x is the label's own position, while y is added above the
// upper edge of the hole. The label is thus expected at 15 and at hole y + radius + 30.
const glm::vec2 kLabelDelta{15.f, 30.f};

// Compares each axis within 0.01, since tweened and projected positions need not come out bit for
// bit equal.
void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// An overlay canvas with the tutorial's spotlight (the hand under it), backdrop and label, and a
// main camera at z = -10 looking along +z, so that the world origin shows at the screen centre.
class TutorialMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& cam = SceneObject::Create("camera");
        cam.transform().position({0.f, 0.f, -10.f});
        cam.AddComponent<Platform::Camera>().isMain(true);

        SceneObject& canvas = SceneObject::Create("canvas", nullptr, true);
        canvas.AddComponent<Platform::Canvas>();
        // The references are set inside the builder, so the mask has all of them before the first
        // frame runs.
        SceneObject& tutorial = engine.Build(
            "tutorial",
            [](SceneObject& o) {
                SceneObject& overlay = SceneObject::CreateChild(o, "overlay", true);
                SceneObject& hole = SceneObject::CreateChild(o, "hole", true);
                // A child of the hole, so its anchored position is relative to the hole and moves
                // along with it.
                SceneObject& hand = SceneObject::CreateChild(hole, "hand", true);
                SceneObject& label = SceneObject::CreateChild(o, "label", true);
                hole.AddComponent<Platform::Image>();
                auto& mask = o.AddComponent<TutorialMask>();
                mask._overlay = Platform::Ref(&overlay.AddComponent<CanvasGroup>());
                hole.AddComponent<CanvasGroup>();
                mask._mask = Platform::Ref(&hole.AddComponent<UiMask>());
                mask._hand = Platform::Ref(&hand.AddComponent<CanvasGroup>());
                label.AddComponent<CanvasGroup>();
                mask._label = Platform::Ref<Marvek::Core::UI::Elements::LabelPanel>(
                    &label.AddComponent<SingleLabelPanel>());
                mask._labelDelta = kLabelDelta;
                mask._defaultDiameter = kDefaultDiameter;
            },
            &canvas, true);
        mask = tutorial.GetComponent<TutorialMask>();
        engine.Step();
    }

    // These helpers dereference without a check and rely on SetUp having wired the mask.
    RectTransform& hole() { return *mask->_mask->rectTransform(); }
    RectTransform& hand() { return *mask->_hand->sceneObject().rectTransform(); }
    RectTransform& label() { return *mask->_label->rectTransform(); }
    float HoleAlpha() { return mask->_mask->canvasGroup()->alpha(); }

    Platform::Engine engine;
    TutorialMask* mask = nullptr;
};

}  // namespace

TEST_F(TutorialMaskTest, RestsSwitchedOffAtCreation) {
    EXPECT_FALSE(hole().sceneObject().activeSelf());
    EXPECT_FALSE(mask->_overlay->sceneObject().activeSelf());
    EXPECT_FALSE(mask->_hand->sceneObject().activeSelf());
    EXPECT_EQ(HoleAlpha(), 0.f);
    EXPECT_EQ(mask->_overlay->alpha(), 0.f);
    EXPECT_EQ(hole().sizeDelta(), glm::vec2(kDefaultDiameter));
    ExpectNear(label().anchoredPosition(), {15.f, 60.f + 30.f}, "label above the resting hole");
}

TEST_F(TutorialMaskTest, ShowWorldPointsTheHoleHandAndLabelAtTheProjectedPoint) {
    // The world origin projects to the screen centre, anchored position (0, 0), so the offset
    // alone puts the hole at (0, 40). The hand at (0, -40) inside the hole then lands back on the
    // target.
    mask->ShowWorld({0.f, 0.f, 0.f}, MaskData({0.f, 40.f}, 300.f));
    EXPECT_TRUE(hole().sceneObject().activeSelf());
    EXPECT_TRUE(mask->_overlay->sceneObject().activeSelf());
    engine.StepSeconds(0.25);
    EXPECT_LT(mask->_hand->alpha(), 0.01f) << "the hand first fades out";
    // 0.48 s in total, just before the hole's tweens end. The next step reaches 0.51 s, where
    // position and size must be final.
    engine.StepSeconds(0.23);
    EXPECT_LT(mask->_hand->alpha(), 0.01f) << "the hand waits for the longest tween";
    engine.StepSeconds(0.03);
    ExpectNear(hole().anchoredPosition(), {0.f, 40.f}, "the hole sits delta away from the target");
    ExpectNear(hole().sizeDelta(), {300.f, 300.f}, "grown to the diameter");
    ExpectNear(hand().anchoredPosition(), {0.f, -40.f}, "the hand points back at the target");
    EXPECT_NEAR(hand().position().y, hole().position().y - 40.f, 0.01f);
    // Hole centre 40 plus radius 150 plus gap 30 puts the label at 220.
    ExpectNear(label().anchoredPosition(), {15.f, 40.f + 150.f + 30.f},
               "the label above the hole, at its own x");
    EXPECT_FLOAT_EQ(HoleAlpha(), 1.f);
    EXPECT_FLOAT_EQ(mask->_overlay->alpha(), 1.f);
    // The hand's fade starts at about 0.5 s, so at 0.76 s it is part of the way in. The step after
    // that reaches 1.02 s, where it must be complete and the sequence over.
    engine.StepSeconds(0.25);
    EXPECT_GT(mask->_hand->alpha(), 0.2f);
    engine.StepSeconds(0.26);
    EXPECT_FLOAT_EQ(mask->_hand->alpha(), 1.f);
    EXPECT_FALSE(mask->maskTween().active());

    // A point off the centre lands where the camera shows it.
    const glm::vec3 world{2.f, -1.f, 0.f};
    const glm::vec3 screen = Platform::Camera::main()->WorldToScreenPoint(world);
    // With no offset the hole's centre must match the projected point itself, so the two can be
    // compared directly.
    mask->ShowWorld(world, MaskData({0.f, 0.f}, 200.f));
    engine.StepSeconds(1.1);
    EXPECT_NEAR(hole().position().x, screen.x, 0.5f);
    EXPECT_NEAR(hole().position().y, screen.y, 0.5f);
}

TEST_F(TutorialMaskTest, ShowUiPutsTheHoleOnTheElementAndKeepsTheLabelWhereItIs) {
    SceneObject& button = SceneObject::CreateChild(*mask->sceneObject().parent(), "button", true);
    // Away from the centre, so the hole has to move to pass. The button shares the canvas with the
    // tutorial.
    button.rectTransform()->anchoredPosition({-200.f, 300.f});
    const glm::vec2 labelBefore = label().anchoredPosition();
    // The offset is deliberately not zero: it must leave the hole's position alone and still show
    // up, negated, in the hand's.
    mask->ShowUi(button.transform().position(), MaskData({20.f, 10.f}, 250.f));
    engine.StepSeconds(1.1);
    EXPECT_NEAR(hole().position().x, button.transform().position().x, 0.01f) << "no delta on a UI target";
    EXPECT_NEAR(hole().position().y, button.transform().position().y, 0.01f);
    ExpectNear(hole().sizeDelta(), {250.f, 250.f}, "grown");
    ExpectNear(hand().anchoredPosition(), {-20.f, -10.f}, "the hand still goes to -delta");
    ExpectNear(label().anchoredPosition(), labelBefore, "the label is not moved");
    EXPECT_FLOAT_EQ(mask->_label->canvasGroup()->alpha(), 1.f) << "it only fades in";
}

TEST_F(TutorialMaskTest, ASecondShowStopsTheFirstAndGoesOnFromWhereItStands) {
    mask->Show({0.f, 0.f}, MaskData({0.f, 0.f}, 200.f));
    engine.StepSeconds(1.1);
    mask->Show({400.f, 0.f}, MaskData({0.f, 0.f}, 200.f));
    // A copy of the handle, kept so that the first sequence can still be queried after the mask
    // has moved on to another.
    const auto first = mask->maskTween();
    engine.StepSeconds(0.25);
    const float midway = hole().anchoredPosition().x;
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, 400.f);
    mask->Show({-400.f, 0.f}, MaskData({0.f, 0.f}, 100.f));
    EXPECT_FALSE(first.active()) << "the first sequence is killed";
    // A single frame towards -400 must lower x, but by less than 100. A restart from the origin or
    // a jump to the target would fall outside that band.
    engine.Step();
    EXPECT_LT(hole().anchoredPosition().x, midway) << "no jump back to a start value";
    EXPECT_GT(hole().anchoredPosition().x, midway - 100.f);
    engine.StepSeconds(1.1);
    ExpectNear(hole().anchoredPosition(), {-400.f, 0.f}, "ends at the second target");
    ExpectNear(hole().sizeDelta(), {100.f, 100.f}, "with the second size");
}

TEST_F(TutorialMaskTest, HideFadesOutAndRestsTheHoleAndAShowRightAfterStopsIt) {
    mask->Show({100.f, 200.f}, MaskData({0.f, 0.f}, 300.f));
    engine.StepSeconds(1.1);
    mask->Hide();
    // Halfway through the fade the position must be unchanged, because the hole returns to the
    // origin only on completion. The next step brings the total to 0.55 s, after the end of the
    // hide.
    engine.StepSeconds(0.25);
    ExpectNear(hole().anchoredPosition(), {100.f, 200.f}, "the hole stays put while it fades");
    engine.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(HoleAlpha(), 0.f);
    EXPECT_FLOAT_EQ(mask->_overlay->alpha(), 0.f);
    EXPECT_FLOAT_EQ(mask->_hand->alpha(), 0.f);
    EXPECT_FLOAT_EQ(mask->_label->canvasGroup()->alpha(), 0.f);
    ExpectNear(hole().sizeDelta(), glm::vec2(kDefaultDiameter), "back to its size at rest");
    ExpectNear(hole().anchoredPosition(), {0.f, 0.f}, "and to the origin when the hide completes");
    // The hole has shrunk to 120, so its radius is 60, but the label keeps the height of 200 at
    // which the hole faded: 200 + 60 + 30 = 290. The jump to the origin does not pull it along.
    ExpectNear(label().anchoredPosition(), {15.f, 200.f + 60.f + 30.f}, "label above where the hole faded");
    EXPECT_TRUE(hole().sceneObject().activeSelf()) << "a hide leaves the objects on";

    // The next step's show follows the hide at once, even with a hide longer than the show.
    mask->_hideDuration = 2.f;
    mask->Show({100.f, 200.f}, MaskData({0.f, 0.f}, 300.f));
    engine.StepSeconds(1.1);
    mask->Hide();
    engine.StepSeconds(0.1);
    mask->Show({-100.f, -200.f}, MaskData({0.f, 0.f}, 250.f));
    engine.StepSeconds(3.0);
    ExpectNear(hole().anchoredPosition(), {-100.f, -200.f}, "not snapped back to rest by the stopped hide");
    ExpectNear(hole().sizeDelta(), {250.f, 250.f}, "not shrunk");
    EXPECT_FLOAT_EQ(HoleAlpha(), 1.f);
    EXPECT_FLOAT_EQ(mask->_hand->alpha(), 1.f);
}

TEST_F(TutorialMaskTest, DefaultShowsAndATutorialDestroyedMidShowAreSafe) {
    mask->Show();
    engine.StepSeconds(1.1);
    ExpectNear(hole().anchoredPosition(), {0.f, -350.f}, "the default spot");
    ExpectNear(hole().sizeDelta(), {350.f, 350.f}, "and size");

    // Uses the label's own rectangle as the target. The second argument becomes the full width of
    // the hole, 90, and is not doubled.
    mask->ShowСanvas(*mask->_label->rectTransform(), 90.f);
    engine.StepSeconds(1.1);
    EXPECT_NEAR(hole().position().x, label().position().x, 0.01f);
    ExpectNear(hole().sizeDelta(), {90.f, 90.f}, "the radius serves as diameter");

    // One frame into the hide its sequence is still running when the object is destroyed. It has
    // to end with the object, leaving no active tween behind.
    mask->Hide();
    engine.Step();
    mask->sceneObject().Destroy();
    engine.StepSeconds(1.0);
    EXPECT_EQ(Platform::Tweening::Tweens::activeCount(), 0);
}
