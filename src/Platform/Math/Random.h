#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <ranges>
#include <stdexcept>

#include <glm/glm.hpp>

// The one engine-wide random generator. A run or a test seeds it with InitState; unseeded, it
// starts from the environment variable SHOPLANES_RANDOM_SEED if that holds a number, else from
// the system's entropy source. The draws below are defined on the generator's raw 32-bit output
// (no standard-library distributions), so a seed gives the same sequence on every platform.
// Main thread only.
namespace Platform::Math::Random {

using Generator = std::mt19937;

void InitState(std::uint32_t seed);
// The seed an unseeded generator starts from (see above), drawn afresh: a run that wants to tell
// its seed picks it here and passes it to InitState.
std::uint32_t DefaultSeed();
// The generator itself, for algorithms that take one (e.g. std::shuffle).
Generator& generator();

// An integer in [min, max): max is never drawn. min when max <= min.
int Range(int min, int max);
// A float between min and max with both bounds included (either order of the bounds).
float Range(float min, float max);
// A float in [0, 1], both bounds included.
float value();
// An index in [0, count); count must not be 0.
std::size_t Index(std::size_t count);

// A point inside (or on) the unit circle / sphere, uniformly distributed.
glm::vec2 insideUnitCircle();
glm::vec3 insideUnitSphere();
// A uniformly distributed direction of length 1.
glm::vec3 onUnitSphere();

// A uniformly chosen element of a non-empty random-access range (a vector, array or span).
template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R> && std::ranges::borrowed_range<R> std::ranges::range_reference_t<R> Pick(
    R&& range) {
    const auto n = static_cast<std::size_t>(std::ranges::size(range));
    if (n == 0) throw std::out_of_range("Random::Pick from an empty range");
    return std::ranges::begin(range)[static_cast<std::ranges::range_difference_t<R>>(Index(n))];
}

namespace detail {
// Maps a raw 32-bit draw onto [0, 1]: 0 gives 0 and the largest draw gives 1.
inline float UnitFromBits(std::uint32_t bits) {
    return static_cast<float>(bits / 4294967295.0);
}
}  // namespace detail

}  // namespace Platform::Math::Random
