#include "CoreSdk/Core/Extentions/VectorExtensions.h"

#include "CoreSdk/Core/Extentions/RandomSource.h"
#include "Platform/Core/Transform.h"

namespace Marvek::Core::Extentions {

float VectorExtensions::SqrDistance(const Platform::Transform& a, const Platform::Transform& b) {
    return SqrDistance(a.position(), b.position());
}

float VectorExtensions::Random(const glm::vec2& range) { return RandomSource::Range(range.x, range.y); }

int VectorExtensions::Random(const glm::ivec2& range) { return RandomSource::RangeInclusive(range.x, range.y); }

}  // namespace Marvek::Core::Extentions
