/*
 * Checks the scalar, angle, vector and colour helpers against fixed values, then runs SmoothDamp
 * for single steps and for long runs of frames. SmoothDamp returns the new value and updates the
 * velocity it is given by reference, so a caller keeps one velocity per damped value and passes it
 * back each step. The time step is an argument too, which lets these tests run without an Engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Math/Color.h"
#include "Platform/Math/Math.h"

namespace M = Platform::Math;

TEST(Math, ScalarHelpersTable) {
    // The results are computed while the table is built; the loop only compares them and prints
    // the name of a failing row.
    struct Case {
        const char* what;
        float got, want;
    };
    const Case cases[] = {
        {"Lerp clamps t", M::Lerp(2.f, 4.f, 1.5f), 4.f},
        {"Lerp below 0", M::Lerp(2.f, 4.f, -1.f), 2.f},
        {"LerpUnclamped extrapolates", M::LerpUnclamped(2.f, 4.f, 1.5f), 5.f},
        {"InverseLerp", M::InverseLerp(2.f, 4.f, 3.5f), 0.75f},
        {"InverseLerp clamps", M::InverseLerp(2.f, 4.f, 9.f), 1.f},
        {"InverseLerp of an empty range", M::InverseLerp(3.f, 3.f, 3.f), 0.f},
        {"InverseLerp reversed range", M::InverseLerp(4.f, 2.f, 3.5f), 0.25f},
        {"MoveTowards stops at target", M::MoveTowards(1.f, 1.5f, 2.f), 1.5f},
        {"MoveTowards steps down", M::MoveTowards(1.f, -5.f, 2.f), -1.f},
        {"Repeat negative", M::Repeat(-1.f, 360.f), 359.f},
        {"Repeat past length", M::Repeat(725.f, 360.f), 5.f},
        {"PingPong rising", M::PingPong(0.5f, 2.f), 0.5f},
        {"PingPong falling", M::PingPong(3.5f, 2.f), 0.5f},
        {"DeltaAngle wraps the short way", M::DeltaAngle(350.f, 10.f), 20.f},
        {"DeltaAngle negative", M::DeltaAngle(10.f, 350.f), -20.f},
        {"DeltaAngle half turn is +180", M::DeltaAngle(0.f, 180.f), 180.f},
        {"DeltaAngle half turn from the other side", M::DeltaAngle(180.f, 0.f), 180.f},
        {"MoveTowardsAngle across 0", M::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f},
        {"MoveTowardsAngle arrives", M::MoveTowardsAngle(350.f, 10.f, 50.f), 10.f},
        {"Clamp01", M::Clamp01(-0.5f), 0.f},
    };
    // As an example of the wrapping rows, PingPong(3.5, 2) has risen to 2 and come back 1.5,
    // leaving 0.5.
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;

    // 1.f + 1e-7f rounds to the next float above 1, so plain equality would fail here.
    EXPECT_TRUE(M::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(M::Approximately(1.f, 1.001f));
    EXPECT_TRUE(M::Approximately(0.f, 0.f));
}

TEST(Math, VectorAndColourLerpAndMoveTowards) {
    EXPECT_EQ(M::Lerp(glm::vec3(0.f), glm::vec3(2.f, 4.f, 6.f), 0.5f), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(M::Lerp(M::Colors::white, M::Colors::clear, 2.f), M::Colors::clear);
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0). The step of 10 below is
    // longer than the way and lands on the target.
    EXPECT_EQ(M::MoveTowards(glm::vec3(0.f), glm::vec3(3.f, 4.f, 0.f), 1.f), glm::vec3(0.6f, 0.8f, 0.f));
    EXPECT_EQ(M::MoveTowards(glm::vec3(0.f), glm::vec3(3.f, 4.f, 0.f), 10.f), glm::vec3(3.f, 4.f, 0.f));
    EXPECT_EQ(M::WithAlpha(M::Colors::red, 0.5f), M::Color(1.f, 0.f, 0.f, 0.5f));
}

TEST(SmoothDamp, OneStepFollowsTheCriticallyDampedFormula) {
    // omega = 2/0.35, x = omega*dt, e = 1/(1 + x + 0.48x^2 + 0.235x^3), worked by hand.
    float v = 0.f;
    const float out = M::SmoothDamp(0.f, 10.f, v, 0.35f, 1.f / 60.f);
    // Here x = 0.09524 and e = 0.90926. The offset of -10 adds omega * -10 / 60 = -0.95238, so the
    // result is 10 - 10.95238 * 0.90926 = 0.0414, and the velocity is 5.7143 * 0.95238 * 0.90926 =
    // 4.948.
    EXPECT_NEAR(out, 0.0414327f, 1e-5f);
    EXPECT_NEAR(v, 4.948356f, 1e-4f);
}

TEST(SmoothDamp, ConvergesFromEitherSideWithoutOvershoot) {
    for (const float start : {0.f, 20.f}) {
        const float target = 10.f;
        float x = start, v = 0.f, prevGap = std::abs(target - start);
        for (int frame = 0; frame < 600; ++frame) {
            x = M::SmoothDamp(x, target, v, 0.35f, 1.f / 60.f);
            const float gap = std::abs(target - x);
            // Equal gaps pass, because close to the target a step can be too small to change the
            // float.
            ASSERT_LE(gap, prevGap) << "moved away at frame " << frame;
            ASSERT_TRUE(start < target ? x <= target : x >= target) << "passed the target at frame " << frame;
            prevGap = gap;
        }
        EXPECT_NEAR(x, target, 1e-3f);
    }
}

TEST(SmoothDamp, AStepThatWouldPassTheTargetLandsOnItAndStops) {
    float v = 100.f;  // far too fast for the remaining distance
    // With omega = 20 and a step of one second the plain formula gives about 1.038, beyond the
    // target of 1. The result is then set to the target and the velocity cleared, so that the next
    // step does not carry on past it.
    EXPECT_EQ(M::SmoothDamp(0.f, 1.f, v, 0.1f, 1.f), 1.f);
    EXPECT_EQ(v, 0.f);

    glm::vec3 vv(0.f, 0.f, 100.f);
    EXPECT_EQ(M::SmoothDamp(glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f), vv, 0.1f, 1.f),
              glm::vec3(0.f, 0.f, 1.f));
    // The vector form clears the whole velocity in the same case.
    EXPECT_EQ(vv, glm::vec3(0.f));
}

TEST(SmoothDamp, MaxSpeedBoundsTheRateAndZeroSmoothTimeIsSafe) {
    float x = 0.f, v = 0.f;
    // The longer call takes the maximum speed between the smooth time and the time step. Sixty
    // steps of 1/60 make the one second that the bound below assumes.
    for (int i = 0; i < 60; ++i) x = M::SmoothDamp(x, 100.f, v, 0.3f, 2.f, 1.f / 60.f);
    EXPECT_LE(x, 2.f + 1e-3f);  // one second at most 2 units per second
    // The lower bound shows that the limit slows the motion without stopping it.
    EXPECT_GT(x, 1.f);

    v = 0.f;
    // A smooth time of 0 would divide by zero in omega = 2 / smoothTime, so the result must be
    // finite and practically at the target.
    const float snapped = M::SmoothDamp(0.f, 5.f, v, 0.f, 1.f / 60.f);
    EXPECT_TRUE(std::isfinite(snapped));
    EXPECT_NEAR(snapped, 5.f, 1e-3f);
}

TEST(SmoothDamp, VectorConvergesAlongTheLine) {
    glm::vec3 p(0.f), v(0.f);
    const glm::vec3 target(3.f, 0.f, 4.f);
    for (int i = 0; i < 600; ++i) {
        p = M::SmoothDamp(p, target, v, 0.35f, 1.f / 60.f);
        // The target is 5 from the origin, so a greater length means overshoot; the next check
        // keeps x : z at 3 : 4, which means the point stays on the straight line.
        ASSERT_LE(glm::length(p), 5.f + 1e-4f);
        ASSERT_NEAR(p.x * 4.f, p.z * 3.f, 1e-3f);
    }
    EXPECT_NEAR(glm::length(target - p), 0.f, 1e-3f);
}

TEST(SmoothDamp, AngleTakesTheShortWayRound) {
    float a = 350.f, v = 0.f;
    for (int i = 0; i < 600; ++i) a = M::SmoothDampAngle(a, 10.f, v, 0.25f, 1.f / 60.f);
    // The angle is not wrapped as it moves, so it settles near 370 and needs Repeat before it can
    // be compared with 10.
    EXPECT_NEAR(M::Repeat(a, 360.f), 10.f, 1e-2f);
    EXPECT_GT(a, 350.f);  // went up through 360, not down through 180
}
