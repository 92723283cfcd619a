#include "Platform/Math/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Platform::Math::Random {

namespace {
std::uint32_t InitialSeed() {
    if (const char* env = std::getenv("SHOPLANES_RANDOM_SEED")) {
        try {
            return static_cast<std::uint32_t>(std::stoul(env));
        } catch (const std::exception&) {
            // Not a number: fall through to an unpredictable seed.
        }
    }
    return std::random_device{}();
}

std::uint32_t Next() {
    return static_cast<std::uint32_t>(generator()());
}

// Uniform in [0, span) for 1 <= span <= 2^32, by rejection so that no value is favoured.
std::uint64_t Below(std::uint64_t span) {
    constexpr std::uint64_t kRange = std::uint64_t(1) << 32;
    const std::uint64_t limit = kRange - kRange % span;
    std::uint64_t u;
    do u = Next();
    while (u >= limit);
    return u % span;
}
}  // namespace

std::uint32_t DefaultSeed() {
    return InitialSeed();
}

Generator& generator() {
    static Generator gen(InitialSeed());
    return gen;
}

void InitState(std::uint32_t seed) {
    generator().seed(seed);
}

int Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

float Range(float min, float max) {
    const double t = Next() / 4294967295.0;
    const double r = min + (static_cast<double>(max) - min) * t;
    // Rounding to float must not step outside the bounds.
    return std::clamp(static_cast<float>(r), std::min(min, max), std::max(min, max));
}

float value() {
    return detail::UnitFromBits(Next());
}

std::size_t Index(std::size_t count) {
    if (count == 0) throw std::out_of_range("Random::Index of an empty range");
    if (count <= (std::size_t(1) << 32)) return static_cast<std::size_t>(Below(count));
    // Larger than any real container; two draws cover it well enough.
    const std::uint64_t wide = (std::uint64_t(Next()) << 32) | Next();
    return static_cast<std::size_t>(wide % count);
}

glm::vec2 insideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec3 insideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec3 onUnitSphere() {
    for (;;) {
        const glm::vec3 p = insideUnitSphere();
        const float len2 = glm::dot(p, p);
        // Points near the centre have no reliable direction.
        if (len2 > 1e-6f) return p / std::sqrt(len2);
    }
}

}  // namespace Platform::Math::Random
