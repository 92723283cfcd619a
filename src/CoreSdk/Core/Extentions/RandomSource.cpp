#include "CoreSdk/Core/Extentions/RandomSource.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace Marvek::Core::Extentions {

namespace {
std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
}  // namespace

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

int RandomSource::RangeInclusive(int a, int b) {
    if (b < a) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(Engine());
}

float RandomSource::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    if (!(a < b)) return a;  // equal bounds or NaN
    // The next float above `b` as the open end, so that `b` itself can be drawn.
    const float end = std::nextafter(b, std::numeric_limits<float>::infinity());
    const float v = std::uniform_real_distribution<float>(a, end)(Engine());
    return std::min(v, b);
}

void RandomSource::Seed(std::uint32_t seed) { Engine().seed(seed); }

}  // namespace Marvek::Core::Extentions
