/*
 * Runs the sliders and their percentage text on a real engine, with objects built in code and
 * fields wired by hand. A value given to a slider is stored, announced through `onChange`, and
 * drawn as the image's fill, either directly or by a tween over the smooth time. The text
 * component listens to that same event. Tweens move only when the engine is stepped, so a test
 * sets a value, steps, and then reads the fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CoreSdk/Core/UI/Sliders/ImageSlider.h"
#include "CoreSdk/Core/UI/Sliders/ShapeImageSlider.h"
#include "CoreSdk/Core/UI/Sliders/SliderAutoText.h"
#include "CoreSdk/CountingAllocator.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

using namespace Marvek::Core::UI::Sliders;
using Platform::SceneObject;

namespace {

class SlidersTest : public ::testing::Test {
protected:
    Platform::Engine engine;

    // The object is already active here, so the slider is switched on inside AddComponent, before
    // `_image` and `_smoothTime` are assigned. A test whose switch-on must see its fields builds
    // an inactive object instead.
    ImageSlider& MakeSlider(float smoothTime = 1.f) {
        SceneObject& object = SceneObject::Create("bar", nullptr, true);
        auto& image = object.AddComponent<Platform::Image>();
        image.fillAmount(0.f);
        auto& slider = object.AddComponent<ImageSlider>();
        slider._image = &image;
        slider._smoothTime = smoothTime;
        return slider;
    }
    static float Fill(const ImageSlider& s) { return s._image->fillAmount(); }
};

}  // namespace

TEST_F(SlidersTest, SetValueStoresDrawsAndThenAnnounces) {
    ImageSlider& slider = MakeSlider();
    std::vector<float> seen;
    slider.onChange.On([&](float v) {
        EXPECT_FLOAT_EQ(slider.value(), v);  // already stored when listeners run
        seen.push_back(v);
    });
    slider.value(0.7f);
    EXPECT_FLOAT_EQ(slider.value(), 0.7f);
    EXPECT_EQ(seen, std::vector<float>{0.7f});

    // Not a number: ignored, nothing announced.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    // Infinity is refused like NaN, so the slider's check has to be for finite values, not for NaN
    // alone.
    slider.SetValue(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(slider.value(), 0.7f);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(SlidersTest, SmoothSliderTakesTheTargetOnTheFirstStepAndRestartsFromIt) {
    ImageSlider& slider = MakeSlider(1.f);
    slider._value = 0.3f;  // the configured start value is not drawn
    engine.Step();
    EXPECT_FLOAT_EQ(Fill(slider), 0.f);

    slider.SetValue(0.5f);
    EXPECT_FLOAT_EQ(slider.currentValue(), 0.f);  // the switch-on read 0 before the start value was set
    engine.Step();
    EXPECT_FLOAT_EQ(slider.currentValue(), 0.5f);
    // `currentValue()` is already the target while the fill has covered one frame of a 1 s tween,
    // so the two cannot stand in for each other.
    const float drawn = Fill(slider);
    EXPECT_GT(drawn, 0.f);
    EXPECT_LT(drawn, 0.1f);

    // A new value mid-way starts from the previous target (0.5), not from what is drawn.
    slider.SetValue(1.f);
    engine.Step();
    EXPECT_GT(Fill(slider), 0.5f);
    engine.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(Fill(slider), 1.f);
}

// A bar filled at every hit or sale: once its object was tweened, a value set costs no allocation.
TEST_F(SlidersTest, ASmoothValueSetOnAWarmEngineAllocatesNothing) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    ImageSlider& slider = MakeSlider(0.25f);
    // A value, then another one given mid-way (the first tween still listed when the second is).
    auto set = [&](float first, float second) {
        slider.SetValue(first);
        engine.Step();
        slider.SetValue(second);
        engine.StepSeconds(0.3);
    };
    set(0.2f, 0.4f);
    // Counting starts after a full round: the 0.25 s tweens of the first set ended within its 0.3
    // s, so what they used can be taken again.
    test_alloc::AllocationCount count;
    set(0.6f, 0.8f);
    // Stop() closes the counted region before the comparison, so what the assertion itself
    // allocates is not counted.
    EXPECT_EQ(count.Stop(), 0u);
    EXPECT_FLOAT_EQ(Fill(slider), 0.8f);
}

TEST_F(SlidersTest, SmoothSliderStartsFromItsValueWhenSwitchedOnAndDiesWithItsObject) {
    SceneObject& object = SceneObject::Create("bar", nullptr, true);
    // Switched off until the fields are set, so that the switch-on reads 0.4 as the value to start
    // from.
    object.SetActive(false);
    auto& shape = object.AddComponent<Platform::ShapeImage>();
    auto& slider = object.AddComponent<ShapeImageSlider>();
    slider._image = &shape;
    slider._smoothTime = 0.5f;
    slider._value = 0.4f;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(slider.currentValue(), 0.4f);
    slider.SetValue(0.8f);
    engine.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(shape.fillAmount(), 0.8f);

    slider.SetValue(0.f);
    object.Destroy();
    engine.Step();
    EXPECT_EQ(Platform::Tweening::Tweens::activeCount(), 0);  // the tween went with the object
}

TEST_F(SlidersTest, AutoTextRoundsUpInSinglePrecision) {
    // 0.07f is slightly above 0.07: in double, times 100, it is about 7.00000003 and would round
    // up to 8, while in float the product is exactly 7. 0.503f gives 50.3 and so 51. 1e30f ends at
    // the largest int instead of overflowing the conversion.
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.f, "0%"},   {1.f, "100%"}, {0.001f, "1%"}, {0.503f, "51%"},
                 {0.7f, "70%"}, {0.07f, "7%"}, {0.5f, "50%"},  {1e30f, "2147483647%"}};
    for (const auto& c : cases) EXPECT_EQ(SliderAutoText::Format(c.value), c.text) << c.value;
}

TEST_F(SlidersTest, AutoTextShowsThePresentValueWhenSwitchedOnAndFollowsOnlyWhileOn) {
    ImageSlider& slider = MakeSlider(0.f);
    SceneObject& textObject = SceneObject::Create("text", nullptr, true);
    auto& label = textObject.AddComponent<Platform::Label>();
    textObject.SetActive(false);
    auto& text = textObject.AddComponent<SliderAutoText>();
    text._slider = &slider;
    text._progress = &label;

    // Set while the text is off, so the "70%" below can come only from the switch-on reading the
    // slider.
    slider.SetValue(0.7f);
    textObject.SetActive(true);
    EXPECT_EQ(label.text(), "70%");
    slider.SetValue(0.25f);
    EXPECT_EQ(label.text(), "25%");
    textObject.SetActive(false);
    slider.SetValue(0.9f);
    EXPECT_EQ(label.text(), "25%");
    // Switching off removed the listener. The 0.9 was therefore missed, and the next switch-on has
    // to read it afresh.
    EXPECT_EQ(slider.onChange.count(), 0);
    textObject.SetActive(true);
    EXPECT_EQ(label.text(), "90%");
}
