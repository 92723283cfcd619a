#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Platform/Math/Rotation.h"

namespace M = Platform::Math;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// Same rotation (q and -q are the same turn).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the turns, so 1
    // and -1 both mean equal. The cosine is flat there, and the tolerance of 1e-5 lets through
    // about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-5f);
}
}  // namespace

TEST(Rotation, ForwardVectorsOfEulerAndLookRotationAgree) {
    struct Case {
        glm::vec3 euler, forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, 180, 0}, {0, 0, -1}},
        {{0, 270, 0}, {-1, 0, 0}},
        {{270, 0, 0}, {0, 1, 0}},  // pitch up is negative x
        {{45, 0, 0}, {0, -0.7071068f, 0.7071068f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(M::Euler(c.euler) * M::Forward, c.forward);
        ExpectNear(M::LookRotation(c.forward) * M::Forward, c.forward);
        // Angles come back from 0 up to 360, so looking up reads as 270 and not -90. The tolerance
        // is wider because it is in degrees.
        ExpectNear(M::EulerAngles(M::LookRotation(c.forward)), c.euler, 1e-2f);
    }
}

TEST(Rotation, LookRotationKeepsUpAndRoundTripsThroughEuler) {
    const glm::vec3 fwd = glm::normalize(glm::vec3(1.f, -0.5f, 2.f));
    const glm::quat q = M::LookRotation(fwd, M::Up);
    ExpectNear(q * M::Forward, fwd);
    const glm::vec3 up = q * M::Up;
    // The view tilts downwards, so its up axis cannot equal the world's up; it must be square to
    // forward and still point to the upper side.
    EXPECT_NEAR(glm::dot(up, fwd), 0.f, 1e-5f);
    EXPECT_GT(up.y, 0.f);
    EXPECT_NEAR((q * M::Right).y, 0.f, 1e-5f);  // no roll
    ExpectSameRotation(M::Euler(M::EulerAngles(q)), q);

    for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(80, 300, 5), glm::vec3(350, 1, 179)}) {
        // Turns are compared, not angles, because different Euler triples can describe the same
        // turn.
        ExpectSameRotation(M::Euler(M::EulerAngles(M::Euler(e))), M::Euler(e));
    }
}

TEST(Rotation, LookRotationDegenerateInputs) {
    // A zero vector has no direction, and the answer is the identity.
    ExpectSameRotation(M::LookRotation(glm::vec3(0.f)), glm::quat(1, 0, 0, 0));
    // Looking straight along up still faces the direction asked for.
    ExpectNear(M::LookRotation(M::Up) * M::Forward, M::Up);
    ExpectNear(M::LookRotation(-M::Up) * M::Forward, -M::Up);
}

TEST(Rotation, FromToAngleSlerpAndRotateTowards) {
    // Only the directions of the arguments count: the 5 does not scale the result, and the rotated
    // vector keeps its length of 2.
    ExpectNear(M::FromToRotation({1, 0, 0}, {0, 0, 5}) * glm::vec3(2, 0, 0), {0, 0, 2});
    // Opposite vectors have a zero cross product, so it gives no axis for the half turn, and one
    // at right angles must be chosen.
    ExpectNear(M::FromToRotation({1, 0, 0}, {-1, 0, 0}) * glm::vec3(1, 0, 0), {-1, 0, 0});

    EXPECT_NEAR(M::Angle(glm::vec3(1, 0, 0), glm::vec3(0, 3, 0)), 90.f, 1e-4f);
    EXPECT_NEAR(M::Angle(glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0)), 180.f, 1e-4f);
    // The angle is 0.001 radians. Its cosine is about 1 - 5e-7, only a few float steps below 1, so
    // a plain acos would miss this tolerance.
    EXPECT_NEAR(M::Angle(glm::vec3(1, 0, 0), glm::vec3(1, 1e-3f, 0)), 0.0572958f, 1e-5f);
    // A zero vector gives 0 and not NaN.
    EXPECT_EQ(M::Angle(glm::vec3(0.f), glm::vec3(1, 0, 0)), 0.f);

    const glm::quat a = M::Euler(0, 10, 0), b = M::Euler(0, 100, 0);
    EXPECT_NEAR(M::Angle(a, b), 90.f, 1e-3f);
    EXPECT_NEAR(M::Angle(a, -a), 0.f, 1e-3f);  // the same turn
    // Halfway from 10 to 100 is 55; the t of 2 below is clamped to 1 and gives b.
    ExpectSameRotation(M::Slerp(a, b, 0.5f), M::Euler(0, 55, 0));
    ExpectSameRotation(M::Slerp(a, b, 2.f), b);
    // The short way: from 350 to 10 passes 0, not 180.
    ExpectSameRotation(M::Slerp(M::Euler(0, 350, 0), M::Euler(0, 10, 0), 0.5f), M::Euler(0, 0, 0));

    // 30 degrees on from 10 gives 40, while 500 is more than the 90 between them and stops at b.
    ExpectSameRotation(M::RotateTowards(a, b, 30.f), M::Euler(0, 40, 0));
    ExpectSameRotation(M::RotateTowards(a, b, 500.f), b);
}

// Walkers turn about the vertical every frame through the shortcut for yaw-only rotations: it must
// give the very bits of the full composition and of the angles read from the rotation matrix.
TEST(Rotation, YawOnlyTurnsMatchTheFullCompositionToTheBit) {
    // 7.25 is exact in binary, so the sum gathers no rounding. The range covers two turns each way
    // and so includes yaws that must wrap.
    for (float yaw = -720.f; yaw <= 720.f; yaw += 7.25f) {
        // Roll is applied first, then pitch, then yaw. The zero turns stay in the product because
        // the reference is the whole composition, rounding included.
        const glm::quat full = glm::normalize(glm::angleAxis(glm::radians(yaw), Platform::Math::Up) *
                                              glm::angleAxis(0.f, Platform::Math::Right) *
                                              glm::angleAxis(0.f, Platform::Math::Forward));
        const glm::quat fast = Platform::Math::Euler(0.f, yaw, 0.f);
        ASSERT_EQ(fast.w, full.w) << yaw;
        ASSERT_EQ(fast.y, full.y) << yaw;
        ASSERT_EQ(fast.x, 0.f);
        ASSERT_EQ(fast.z, 0.f);

        const glm::mat3 m = glm::mat3_cast(glm::normalize(full));
        // glm stores columns, so m[2] is where forward ends up, and atan2 of its x and z is the
        // yaw: (1, 0, 0) gives 90.
        float expected = std::fmod(glm::degrees(std::atan2(m[2][0], m[2][2])), 360.f);
        // atan2 answers from -180 to 180, so -90 becomes 270; a result within 1e-4 of 360 then
        // counts as 0, so that rounding just below zero does not read as a full turn.
        if (expected < 0.f) expected += 360.f;
        if (expected >= 360.f - 1e-4f) expected = 0.f;
        const glm::vec3 angles = Platform::Math::EulerAngles(fast);
        EXPECT_EQ(angles.y, expected) << yaw;
        EXPECT_EQ(angles.x, 0.f);
        EXPECT_EQ(angles.z, 0.f);
    }
}

// Idle characters tilt and sway without pitch: that path and the one with a shared yaw factor
// must give the bits of the full composition, zero parts and their signs included: no yaw, half
// turns, rolls whose sine underflows, and a sweep of the rolls an idle character takes (every
// 4099th float of [-5, 5]).
TEST(Rotation, TurnsWithoutPitchMatchTheFullCompositionToTheBit) {
    namespace M = Platform::Math;
    const auto full = [](float yaw, float roll) {
        const glm::vec3 r = glm::radians(glm::vec3(0.f, yaw, roll));
        return r.z == 0.f ? glm::normalize(glm::angleAxis(r.y, M::Up))
                          : glm::normalize(glm::angleAxis(r.y, M::Up) * glm::angleAxis(r.x, M::Right) *
                                           glm::angleAxis(r.z, M::Forward));
    };
    std::vector<float> yaws{0.f, -0.f, 180.f, -180.f, 360.f, 720.f, 1e-30f, -1e-40f};
    for (float yaw = -400.f; yaw <= 400.f; yaw += 13.7f) yaws.push_back(yaw);
    const std::vector<float> rolls{-5.f, -2.25f, -0.f,  0.f,    0.001f,  1.5f,  5.f,
                                   90.f, 180.f,  360.f, 1e-44f, -1e-40f, 1e-38f};
    for (float yaw : yaws) {
        for (float roll : rolls) {
            const glm::quat expected = full(yaw, roll);
            for (const glm::quat& q : {M::Euler(0.f, yaw, roll), M::EulerYawRoll(M::YawFactor(yaw), roll)}) {
                ASSERT_EQ(std::memcmp(&q, &expected, sizeof q), 0) << "yaw " << yaw << ", roll " << roll;
            }
        }
    }
    for (float yaw : {0.f, -3.7f, 4.99f}) {
        const M::YawTurn stage = M::YawFactor(yaw);
        for (std::uint32_t b = 0; b <= std::bit_cast<std::uint32_t>(5.f); b += 4099) {
            for (float roll : {std::bit_cast<float>(b), -std::bit_cast<float>(b)}) {
                const glm::quat expected = full(yaw, roll);
                const glm::quat q = M::EulerYawRoll(stage, roll);
                ASSERT_EQ(std::memcmp(&q, &expected, sizeof q), 0) << "yaw " << yaw << ", roll " << roll;
            }
        }
    }
}

// The shortcut for unit quaternions must answer glm::normalize's bits for every input: once
// normalised (mostly unit to the bit), raw, tiny, signed zeros and the zero quaternion.
TEST(Rotation, NormalizeGivesTheBitsOfTheFullNormalisation) {
    std::vector<glm::quat> inputs{{1.f, 0.f, 0.f, 0.f},  {-1.f, -0.f, 0.f, -0.f}, {0.f, 0.f, 0.f, 0.f},
                                  {0.f, -0.f, 1.f, 0.f}, {1e-30f, 0.f, 0.f, 0.f}, {3.f, 4.f, 0.f, 0.f}};
    for (int i = 0; i < 2000; ++i) {
        const float f = static_cast<float>(i);
        const glm::quat raw(std::sin(f * 0.37f), std::cos(f * 1.3f), 0.5f * std::sin(f),
                            2.f * std::cos(f * 0.11f));
        inputs.push_back(raw);
        inputs.push_back(glm::normalize(raw));
    }
    int unit = 0;
    for (const glm::quat& q : inputs) {
        const glm::quat expected = glm::normalize(q);
        const glm::quat fast = M::Normalize(q);
        ASSERT_EQ(std::memcmp(&fast, &expected, sizeof fast), 0)
            << q.w << " " << q.x << " " << q.y << " " << q.z;
        if (glm::dot(q, q) == 1.f) ++unit;
    }
    EXPECT_GT(unit, 100);  // the shortcut was taken
}

// Near-unit quaternions take their scale from a table: every entry of it, and the inputs just
// outside it, must give glm::normalize's bits. Unit rotations scaled by every float near 1 give
// squared lengths a unit in the last place or two apart, across the table and past both its ends.
TEST(Rotation, NormalizeOfNearUnitQuaternionsGivesTheBitsOfTheFullNormalisation) {
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    std::set<std::uint32_t> squaredLengths;
    for (int i = 0; i < 200; ++i) {
        const float f = static_cast<float>(i);
        const glm::quat unit =
            glm::angleAxis(f * 0.731f, glm::normalize(glm::vec3(std::sin(f), 1.f, std::cos(f * 3.f))));
        for (int step = -80; step <= 80; ++step) {
            const float s = std::bit_cast<float>(static_cast<std::uint32_t>(bits(1.f) + step));
            const glm::quat q = unit * s;
            const glm::quat expected = glm::normalize(q);
            const glm::quat fast = M::Normalize(q);
            ASSERT_EQ(std::memcmp(&fast, &expected, sizeof fast), 0) << "rotation " << i << ", step " << step;
            squaredLengths.insert(bits(glm::dot(q, q)));
        }
    }
    for (std::uint32_t b = bits(1.f) - 40; b <= bits(1.f) + 40; ++b)
        EXPECT_TRUE(squaredLengths.count(b)) << b;
}
