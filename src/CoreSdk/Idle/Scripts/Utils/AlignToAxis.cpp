/*
 * Multiplies the world-space turn from the current up axis to alignmentAxis onto the left of the
 * rotation on each update.
 */
#include "CoreSdk/Idle/Scripts/Utils/AlignToAxis.h"

#include "Platform/Core/Transform.h"
#include "Platform/Math/Rotation.h"

namespace Marvek::Idle::Scripts::Utils {

void AlignToAxis::Update() {
    Platform::Transform& t = transform();
    t.rotation(Platform::Math::FromToRotation(t.up(), alignmentAxis) * t.rotation());
}

}  // namespace Marvek::Idle::Scripts::Utils
