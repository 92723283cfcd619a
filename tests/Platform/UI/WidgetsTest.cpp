/*
 * Checks how listener lists, UI widgets, the screen and UI effects keep their state within its
 * rules. The tests set a property and read back what the object made of it, since input that is
 * out of range, empty or NaN is adjusted or ignored rather than reported. Apart from the listener
 * list's, each test creates an Engine before its objects. Only the effect test steps that engine,
 * because a transition moves with frame time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Core/ListenerList.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/UiEffectReplica.h"
#include "Platform/UI/UiEffectTweener.h"
#include "UiTestObjects.h"

using namespace Platform;
using namespace UiTest;

TEST(ListenerListTest, ChangesDuringAnInvocationApplyFromTheNextOne) {
    ListenerList<int> list{ListenerErrors::Propagate};
    std::vector<std::string> calls;
    int second = 0;
    // Captures `second` by reference: its id is known only after the next Add, but before the
    // first Invoke reads it.
    const int first = list.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        list.Remove(second);                                                     // not called any more
        list.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });  // waits
    });
    second = list.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    // A null listener is not added, and 0 is the id that says so.
    EXPECT_EQ(list.Add(nullptr), 0);
    list.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    // Removed before the second run, or it would be called again and add another late listener.
    EXPECT_TRUE(list.Remove(first));
    EXPECT_FALSE(list.Remove(first));
    calls.clear();
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late 2"}));
}

TEST(SliderTest, ValueStaysWithinTheBoundsAndNotifiesOnlyChanges) {
    Engine engine;
    auto& slider = SceneObject::Create("slider").AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged().Add([&](float v) { heard.push_back(v); });

    slider.value(0.7f);
    slider.value(0.7f);
    slider.value(2.f);
    // A NaN compares false with both bounds, so a plain clamp could let it through; here it
    // neither changes the value nor notifies.
    slider.value(std::nanf(""));
    slider.SetValueWithoutNotify(0.25f);
    // Of the five calls two are heard: the first 0.7, and 2 after clamping to 1. The repeat, the
    // NaN and the silent set add nothing.
    EXPECT_EQ(heard, (std::vector<float>{0.7f, 1.f}));
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);

    slider.minValue(0.5f);  // clamps the value again
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(heard.back(), 0.5f);
    slider.minValue(10.f);  // above the maximum: the bounds swap roles
    // With a minimum of 10 and a maximum still at 1, the allowed range is 1 to 10, so 4 stays as
    // it is.
    slider.value(4.f);
    EXPECT_FLOAT_EQ(slider.value(), 4.f);
    slider.minValue(0.f);
    slider.maxValue(10.f);
    slider.wholeNumbers(true);
    // Rounds to the nearest whole number, 4, which is 4 / 10 = 0.4 of the range.
    slider.value(3.6f);
    EXPECT_FLOAT_EQ(slider.value(), 4.f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.4f);
}

TEST(ImageTest, OwnMaterialCopyLeavesTheSharedOneAlone) {
    Engine engine;
    auto shared = std::make_shared<UiMaterial>("reel");
    shared->SetFloat("_BlurStrength", 0.f);
    auto& canvas = MakeCanvas("canvas");
    Image& a = *MakePanel(canvas, "a").GetComponent<Image>();
    Image& b = *MakePanel(canvas, "b").GetComponent<Image>();
    a.material(shared);
    b.material(shared);

    // The copy is made from the material already set, so that must come first; the image without
    // one below gets null. From here on a.material() returns the copy.
    UiMaterial* own = a.ownMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(a.ownMaterial(), own) << "one copy, made once";
    own->SetFloat("_BlurStrength", 0.8f);
    EXPECT_FLOAT_EQ(a.material()->GetFloat("_BlurStrength"), 0.8f);
    EXPECT_FLOAT_EQ(b.material()->GetFloat("_BlurStrength"), 0.f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_BlurStrength"), 0.f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Missing", -1.f), -1.f);

    Image& plain = *MakePanel(canvas, "plain").GetComponent<Image>();
    EXPECT_EQ(plain.ownMaterial(), nullptr);
    plain.fillAmount(1.5f);
    EXPECT_FLOAT_EQ(plain.fillAmount(), 1.f);
    plain.fillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(plain.fillAmount(), 1.f);
}

TEST(LabelTest, KeepsMarkupAndShowsTheVisibleText) {
    Engine engine;
    auto& label = SceneObject::Create("label", nullptr, true).AddComponent<Label>();
    label.text("<color=#FF0000>+5</color> <sprite name=\"coin\"> a < b <b>!</b>");
    EXPECT_EQ(label.text(), "<color=#FF0000>+5</color> <sprite name=\"coin\"> a < b <b>!</b>");
    // The sprite tag leaves no text, so the spaces on both sides of it remain as two. The lone <
    // opens no tag and is kept.
    EXPECT_EQ(label.visibleText(), "+5  a < b !");
    label.richText(false);
    EXPECT_EQ(label.visibleText(), label.text());
}

TEST(CanvasGroupTest, EffectiveValuesCombineUpToAGroupIgnoringItsParents) {
    Engine engine;
    auto& canvas = MakeCanvas("canvas");
    auto& outer = MakePanel(canvas, "outer");
    auto& inner = MakePanel(outer, "inner");
    auto& leaf = MakePanel(inner, "leaf");
    auto& og = outer.AddComponent<CanvasGroup>();
    auto& ig = inner.AddComponent<CanvasGroup>();
    og.alpha(0.5f);
    ig.alpha(0.5f);
    og.interactable(false);
    leaf.GetComponent<Image>()->color({1.f, 1.f, 1.f, 0.5f});
    // Group alphas multiply along the parents, 0.5 * 0.5 = 0.25; the image then multiplies in its
    // own colour's alpha, giving 0.125.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    EXPECT_FLOAT_EQ(leaf.GetComponent<Image>()->effectiveAlpha(), 0.125f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    // The walk up now ends at the inner group, so the outer one's alpha and its block on
    // interaction no longer reach the leaf.
    ig.ignoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    // Switching the group off also cancels its ignoring of parents, so the outer group blocks the
    // leaf again.
    ig.enabled(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf)) << "a switched-off group counts for nothing";
}

TEST(ScreenTest, HeadlessScreenIsAPortraitPhoneAndTheSafeAreaStaysOnIt) {
    Engine engine;
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::safeArea(), (Rect{0.f, 0.f, 1080.f, 1920.f}));
    // Clipped to the screen: x from -10 to 1990 becomes 0 to 1080, while y from 80 to 1840 already
    // fits.
    Screen::safeArea(Rect{-10.f, 80.f, 2000.f, 1760.f});
    EXPECT_EQ(Screen::safeArea(), (Rect{0.f, 80.f, 1080.f, 1760.f}));
    // A new resolution clips the stored area again: its top falls from 1840 to 1000, leaving a
    // height of 1000 - 80 = 920.
    Screen::SetResolution(1080, 1000);
    EXPECT_EQ(Screen::safeArea(), (Rect{0.f, 80.f, 1080.f, 920.f}));
    Screen::safeArea(Rect{0.f, 0.f, 0.f, 100.f});  // empty: back to the whole screen
    EXPECT_EQ(Screen::safeArea(), (Rect{0.f, 0.f, 1080.f, 1000.f}));
    Screen::SetResolution(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

TEST(UiEffectTest, TweenerStopsResetsAndPlaysAndReplicasReadTheirTarget) {
    Engine engine;  // 1/60 s frames
    auto& card = SceneObject::Create("card", nullptr, true);
    auto& effect = card.AddComponent<UiEffect>();
    auto& tweener = card.AddComponent<UiEffectTweener>();
    tweener.duration(0.5f);
    tweener.Play();
    // 15 frames are 0.25 s, half of the 0.5 s duration.
    engine.StepFrames(15);
    EXPECT_NEAR(effect.transitionRate(), 0.5f, 1e-3f);
    tweener.Stop();
    engine.StepFrames(10);
    EXPECT_NEAR(effect.transitionRate(), 0.5f, 1e-3f);
    // Takes effect at once: the rate is 0 before another frame runs.
    tweener.ResetTime();
    EXPECT_FLOAT_EQ(effect.transitionRate(), 0.f);
    tweener.Play();
    engine.StepFrames(40);
    EXPECT_FLOAT_EQ(effect.transitionRate(), 1.f);
    EXPECT_FALSE(tweener.isPlaying()) << "a single run ends at its end";

    tweener.wrapMode(UiEffectWrapMode::PingPong);
    tweener.ResetTime();
    tweener.Play();
    engine.StepFrames(45);  // 0.75 s: on the way back
    // 0.75 s is 1.5 durations, so the rate has reached 1 and come back by half.
    EXPECT_NEAR(effect.transitionRate(), 0.5f, 1e-3f);

    // A replica added at run time shows its target's present settings.
    auto& user = SceneObject::Create("user", nullptr, true);
    auto& replica = user.AddComponent<UiEffectReplica>(&effect);
    // Set after the replica was added, so a copy taken at creation would miss it.
    effect.shadowColor({1.f, 0.f, 0.f, 1.f});
    ASSERT_TRUE(replica.appliedSettings().has_value());
    EXPECT_EQ(replica.appliedSettings()->shadowColor, glm::vec4(1.f, 0.f, 0.f, 1.f));
    replica.enabled(false);
    EXPECT_FALSE(replica.appliedSettings().has_value());
    // Switched on again first, so that the empty result below comes from the lost target and not
    // from the replica being off.
    replica.enabled(true);
    card.Destroy();
    engine.Step();
    EXPECT_FALSE(replica.appliedSettings().has_value());
    UiEffect::WarmUpShaders();
    EXPECT_GE(UiEffect::warmUpCount(), 1);
}
