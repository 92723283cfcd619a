/*
 * Checks the easing functions through Evaluate and the lookup between an Ease and its name. One
 * test loops over the enum by its integer values, the other compares chosen curves with worked
 * values from a table.
 */
#include <gtest/gtest.h>

#include "Platform/Tweening/Ease.h"

namespace Platform::Tweening {
namespace {

// Counts from the last enumerator, so InOutBounce must stay last and the values must run from 0
// without gaps.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndRoundTripsItsName) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(Name(e)));
        EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-3f);
        EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-3f);
        EXPECT_EQ(EaseFromName(Name(e)), e);
    }
    EXPECT_EQ(EaseFromName("inoutsine"), Ease::InOutSine);
    EXPECT_EQ(EaseFromName("Wobble"), std::nullopt);
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, ShapesAtKnownPoints) {
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InSine, 0.5f, 0.29289f}, {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(std::string(Name(p.ease)));
        // For InOutCubic at 0.75 the second half gives 1 - (2 * 0.25)^3 / 2 = 0.9375.
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-4f);
    }
    // Back eases overshoot: in-back dips below 0, out-back rises above 1.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.f);
    EXPECT_LT(Evaluate(Ease::OutBack, 0.8f, 0.f), 1.f);  // no overshoot with overshoot 0
}

}  // namespace
}  // namespace Platform::Tweening
