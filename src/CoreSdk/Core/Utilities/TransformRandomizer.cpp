/*
 * Replaces the object's local scale and local rotation with random draws when Start runs, so
 * values set on the transform before that are overwritten, not added to.
 */
#include "CoreSdk/Core/Utilities/TransformRandomizer.h"

#include "Platform/Core/Transform.h"
#include "Platform/Math/Random.h"

namespace Marvek::Core::Utilities {

void TransformRandomizer::Start() {
    namespace Random = Platform::Math::Random;
    // One draw serves all three axes, so the object keeps its proportions.
    const float r = Random::Range(_scaleRange.x, _scaleRange.y);
    transform().localScale(glm::vec3(r));
    transform().localEulerAngles(glm::vec3(Random::Range(_rotationMin.x, _rotationMax.x),
                                           Random::Range(_rotationMin.y, _rotationMax.y),
                                           Random::Range(_rotationMin.z, _rotationMax.z)));
}

}  // namespace Marvek::Core::Utilities
