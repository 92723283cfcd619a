// gcc 12 falsely warns on nlohmann's parent bookkeeping (JSON_DIAGNOSTICS) when building values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Gradient.h"

using namespace Platform::Math;
using nlohmann::json;

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
    // Keys (0, 0, out 2) and (2, 1, in -1); tangents are scaled by the 2-second interval.
    const AnimationCurve c({{0.f, 0.f, 0.f, 2.f}, {2.f, 1.f, -1.f, 0.f}});
    struct Case {
        float t, want;
    };
    // s = t/2; h10 * 2 * 2 + h01 * 1 + h11 * 2 * (-1), worked by hand.
    for (const Case k : {Case{0.f, 0.f}, Case{0.5f, 0.8125f}, Case{1.f, 1.25f}, Case{2.f, 1.f},
                         Case{-3.f, 0.f}, Case{7.f, 1.f}}) {
        // For t = 0.5, s = 0.25: h10 is 0.140625 and gives 0.5625, h01 gives 0.15625, and h11 is
        // -0.046875 and gives 0.09375, in total 0.8125. Times -3 and 7 return the value of the
        // nearest end key.
        EXPECT_NEAR(c.Evaluate(k.t), k.want, 1e-5f) << "t = " << k.t;
    }
}

TEST(AnimationCurve, PicksTheRightSegmentOfUnsortedKeys) {
    // Flat tangents: each segment is a smoothstep between its keys.
    const AnimationCurve c({{3.f, 0.f}, {0.f, 0.f}, {1.f, 4.f}});
    // The constructor sorts its keys by time, which the segment search in Evaluate needs.
    EXPECT_EQ(c.keys().front().time, 0.f);
    EXPECT_NEAR(c.Evaluate(0.5f), 2.f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(2.f), 2.f, 1e-5f);
    // Time 1.5 is a quarter of the way from 1 to 3, where smoothstep gives 0.15625, so the curve
    // has fallen from 4 to 3.375.
    EXPECT_NEAR(c.Evaluate(1.5f), 4.f * (1.f - 0.15625f), 1e-5f);

    AnimationCurve added;
    added.AddKey(1.f, 4.f);
    added.AddKey(0.f, 0.f);
    added.AddKey(3.f, 0.f);
    // AddKey also keeps time order and uses flat tangents, so the order of insertion leaves no
    // trace in the result.
    EXPECT_EQ(added, c);
    // The index counts in time order, so this drops the key at time 3. The last key is then (1,
    // 4), whose value holds at time 9.
    added.RemoveKey(2);
    EXPECT_EQ(added.Evaluate(9.f), 4.f);
    EXPECT_THROW(added.RemoveKey(5), std::out_of_range);
}

TEST(AnimationCurve, ShapesAndDegenerateCurves) {
    // (1.6 - 1) / (3 - 1) = 0.3 of the way from 0 to 10.
    EXPECT_NEAR(AnimationCurve::Linear(1.f, 0.f, 3.f, 10.f).Evaluate(1.6f), 3.f, 1e-5f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.01f), 0.000298f, 1e-6f);  // flat at the start
    EXPECT_EQ(AnimationCurve::Constant(0.f, 1.f, 3.f).Evaluate(0.4f), 3.f);
    EXPECT_EQ(AnimationCurve::Linear(1.f, 2.f, 1.f, 5.f).Evaluate(0.f), 2.f);  // zero-length, no division

    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
    // A single key is constant on both sides; its tangents of 3 do not extrapolate.
    EXPECT_EQ(AnimationCurve({{2.f, 7.f, 3.f, 3.f}}).Evaluate(-10.f), 7.f);
    EXPECT_EQ(AnimationCurve({{2.f, 7.f, 3.f, 3.f}}).Evaluate(10.f), 7.f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent turns the segment into a step: the left value holds until the time of
    // the next key is reached.
    const AnimationCurve step({{0.f, 1.f, 0.f, inf}, {1.f, 5.f, 0.f, 0.f}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.f);
    EXPECT_EQ(step.Evaluate(1.f), 5.f);

    // A NaN time reads as 0, but a NaN in a key is refused on construction, since it has no place
    // in a sorted list.
    EXPECT_EQ(ease.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.f);
    EXPECT_THROW(AnimationCurve({{std::numeric_limits<float>::quiet_NaN(), 0.f}}), std::invalid_argument);
}

TEST(AnimationCurve, JsonRoundTripAndFieldErrors) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve c({{0.f, 1.f, 0.5f, inf}, {1.f, 2.f, -inf, 0.f}});
    const json j = c;
    // JSON has no number for infinity, so such a tangent is written as a string, which the round
    // trip must read back with its sign.
    EXPECT_EQ(j["keys"][0]["outTangent"], "Infinity");
    EXPECT_EQ(j.get<AnimationCurve>(), c);

    const auto parsed = json::parse(R"({"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 0}]})");
    // Reading sorts the keys as well, so the key listed first ends up at index 1.
    EXPECT_EQ(parsed.get<AnimationCurve>().keys()[1],
              (Keyframe{1.f, 2.f, 0.f, 0.f}));  // tangents default to 0

    const auto bad = json::parse(R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": "x"}]})");
    try {
        (void)bad.get<AnimationCurve>();
        FAIL() << "no error";
    } catch (const json::exception& e) {
        // The path must lead to the second key's value, so the reader of a long curve can find the
        // bad entry.
        EXPECT_NE(std::string(e.what()).find("/keys/1/value"), std::string::npos) << e.what();
    }
    // A key without a time is an error, unlike a key without tangents.
    EXPECT_THROW((void)json::parse(R"({"keys": [{"value": 0}]})").get<AnimationCurve>(), json::exception);
    EXPECT_THROW(
        (void)json::parse(R"({"keys": [{"time": 0, "value": 0, "inTangent": "up"}]})").get<AnimationCurve>(),
        json::exception);
}

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
    const Gradient g({{Colors::red, 0.f}, {Colors::blue, 1.f}}, {{1.f, 0.f}, {0.f, 0.5f}});
    const Color c = g.Evaluate(0.25f);
    // Colour is a quarter of the way from red to blue, giving 0.75 and 0.25. Alpha has its own
    // keys, ending at 0.5, so it is already halfway from 1 to 0.
    EXPECT_NEAR(c.r, 0.75f, 1e-6f);
    EXPECT_NEAR(c.b, 0.25f, 1e-6f);
    EXPECT_NEAR(c.a, 0.5f, 1e-6f);
    EXPECT_EQ(g.Evaluate(0.8f).a, 0.f);  // past the last alpha key
    EXPECT_EQ(g.Evaluate(-1.f), Colors::red);
    // With no keys at all the gradient is opaque white.
    EXPECT_EQ(Gradient().Evaluate(0.3f), Colors::white);
}

TEST(Gradient, FixedHoldsEachKeyUpToItsTime) {
    Gradient g({{Colors::green, 0.5f}, {Colors::red, 0.f}, {Colors::blue, 1.f}}, {}, GradientMode::Fixed);
    struct Case {
        float t;
        Color want;
    };
    for (const Case k : {Case{0.f, Colors::red}, Case{0.25f, Colors::green}, Case{0.5f, Colors::green},
                         Case{0.6f, Colors::blue}, Case{2.f, Colors::blue}}) {
        // Once sorted, the keys are red at 0, green at 0.5 and blue at 1. Fixed mode takes the
        // first key at or after t, so 0.25 and 0.5 give green, 0.6 gives blue, and past the end
        // the last key holds.
        EXPECT_EQ(g.Evaluate(k.t), k.want) << "t = " << k.t;
    }
    g.mode(GradientMode::Blend);
    // The same keys now blend: 0.25 is halfway from red to green.
    EXPECT_NEAR(g.Evaluate(0.25f).g, 0.5f, 1e-6f);
}

TEST(Gradient, Json) {
    const auto j = json::parse(R"({"mode": "Fixed",
        "colorKeys": [{"color": [1, 0, 0], "time": 0}, {"color": {"r": 0, "g": 0, "b": 1}, "time": 1}],
        "alphaKeys": [{"alpha": 0.5, "time": 0}]})");
    const auto g = j.get<Gradient>();
    EXPECT_EQ(g.mode(), GradientMode::Fixed);
    // Fixed mode takes the next colour key, blue at 1, and the single alpha key supplies 0.5 at
    // any time.
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.f, 0.f, 1.f, 0.5f));
    EXPECT_EQ(json(g).get<Gradient>(), g);
    EXPECT_EQ(json::object().get<Gradient>(), Gradient());

    try {
        (void)json::parse(R"({"mode": "Smooth"})").get<Gradient>();
        FAIL() << "no error";
    } catch (const json::exception& e) {
        // An unknown mode name is an error that names its field; it does not fall back to the
        // default mode.
        EXPECT_NE(std::string(e.what()).find("(/mode)"), std::string::npos) << e.what();
    }
}
