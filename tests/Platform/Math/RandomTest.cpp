/*
 * Checks the random helpers for repeatable sequences, exact range limits, even picks and points in
 * or on the unit shapes. The draws share one generator state that InitState resets, so the tests
 * seed it before they sample. Adding or removing a draw shifts the values that follow it in the
 * same test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <set>
#include <span>
#include <vector>

#include "Platform/Math/Random.h"

namespace R = Platform::Math::Random;

TEST(Random, SameSeedSameSequence) {
    const auto draw = [] {
        // Integer, float, unit and sphere draws are mixed, so a source that ignored the seed would
        // break the comparison.
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(R::Range(0, 1000)));
            out.push_back(R::Range(-5.f, 5.f));
            out.push_back(R::value());
            out.push_back(R::onUnitSphere().x);
        }
        return out;
    };
    R::InitState(1234);
    const auto a = draw();
    R::InitState(1234);
    EXPECT_EQ(draw(), a);
    R::InitState(4321);
    EXPECT_NE(draw(), a);
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    R::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        const int v = R::Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    // With three possible values and 3000 draws, a missing one points to a wrong range and not to
    // chance.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(R::Range(4, 5), 4);
    EXPECT_EQ(R::Range(5, 5), 5);
    EXPECT_EQ(R::Range(9, 2), 9);  // an empty range answers min
    // The width of this range does not fit in an int, so a plain max - min would overflow.
    for (int i = 0; i < 100; ++i) ASSERT_LT(R::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, FloatRangeIncludesBothBounds) {
    // The mapping of the generator's raw output reaches both ends exactly.
    EXPECT_EQ(R::detail::UnitFromBits(0u), 0.f);
    // The smallest and largest raw outputs are checked directly, since random draws would hardly
    // ever hit them.
    EXPECT_EQ(R::detail::UnitFromBits(0xFFFFFFFFu), 1.f);

    R::InitState(9);
    for (int i = 0; i < 5000; ++i) {
        const float v = R::Range(1.f, 2.f);
        ASSERT_GE(v, 1.f);
        ASSERT_LE(v, 2.f);
        const float w = R::Range(2.f, 1.f);  // bounds in either order
        ASSERT_GE(w, 1.f);
        ASSERT_LE(w, 2.f);
        const float u = R::value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_EQ(R::Range(3.f, 3.f), 3.f);
}

TEST(Random, PickIsUniformAndRefusesEmpty) {
    R::InitState(11);
    const std::vector<int> items{10, 20, 30, 40};
    std::array<int, 4> counts{};
    // Dividing by 10 and taking off 1 turns an item into its index: 30 becomes 2.
    for (int i = 0; i < 4000; ++i) ++counts[static_cast<std::size_t>(R::Pick(items) / 10 - 1)];
    // Each count has a standard deviation of about 27, so a tolerance of 150 leaves more than five
    // of them.
    for (int c : counts) EXPECT_NEAR(c, 1000, 150);

    std::array<int, 3> arr{1, 2, 3};
    R::Pick(arr) = 7;  // a reference into the container, not a copy
    // Whichever element was picked, exactly one is now 7; a returned copy would leave none.
    EXPECT_EQ(std::count(arr.begin(), arr.end(), 7), 1);

    const std::vector<int> empty;
    EXPECT_THROW(R::Pick(empty), std::out_of_range);
    EXPECT_THROW(R::Pick(std::span<const int>()), std::out_of_range);
}

TEST(Random, PointsInAndOnTheUnitShapes) {
    R::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        // The small margin allows for rounding in the length of a point at the rim.
        ASSERT_LE(glm::length(R::insideUnitCircle()), 1.f + 1e-6f);
        ASSERT_LE(glm::length(R::insideUnitSphere()), 1.f + 1e-6f);
        ASSERT_NEAR(glm::length(R::onUnitSphere()), 1.f, 1e-5f);
    }
}
