#pragma once

#include <cstdint>

namespace Marvek::Core::Extentions {

// The game's random draws. Unseeded runs start from a random seed; tests may fix one.
class RandomSource {
public:
    RandomSource() = delete;

    // Lower bound included, upper bound excluded; an empty range gives `minInclusive`.
    static int Range(int minInclusive, int maxExclusive);
    // Both bounds included, in either order.
    static int RangeInclusive(int a, int b);
    // Both bounds included, in either order.
    static float Range(float a, float b);
    static void Seed(std::uint32_t seed);
};

}  // namespace Marvek::Core::Extentions
