/*
 * Looks the trail renderer up on the first update, and again whenever the reference is empty, then
 * writes its width.
 */
#include "CoreSdk/Core/Misc/TrailScaleWidth.h"

#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::Misc {

void TrailScaleWidth::Update() {
    if (!_trailCashed) _trailCashed = GetComponent<Platform::TrailRenderer>();
    Platform::TrailRenderer* trail = _trailCashed.get();
    if (!trail) return;
    trail->widthMultiplier(trail->transform().lossyScale().x);
}

}  // namespace Marvek::Core::Misc
