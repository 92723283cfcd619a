#include "CoreSdk/Core/Extentions/VectorExtensions.h"

#include <algorithm>
#include <limits>

#include "Platform/Core/Transform.h"
#include "Platform/Math/Random.h"

namespace Marvek::Core::Extentions {

float VectorExtensions::SqrDistance(const Platform::Transform& a, const Platform::Transform& b) {
    return SqrDistance(a.position(), b.position());
}

float VectorExtensions::Random(const glm::vec2& range) {
    return Platform::Math::Random::Range(range.x, range.y);
}

int VectorExtensions::Random(const glm::ivec2& range) {
    // Both bounds included, in either order.
    const int lo = std::min(range.x, range.y);
    const int hi = std::max(range.x, range.y);
    // The draw excludes its upper bound, which cannot be raised past the largest int.
    if (hi == std::numeric_limits<int>::max()) return Platform::Math::Random::Range(lo, hi);
    return Platform::Math::Random::Range(lo, hi + 1);
}

}  // namespace Marvek::Core::Extentions
