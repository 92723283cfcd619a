/*
 * Turns the target by axis × frame time × modified speed: 90 degrees at speed 1 over 0.02 s gives
 * 1.8 degrees.
 */
#include "CoreSdk/Core/Utilities/SimpleRotator.h"

#include "Platform/Core/Engine.h"

namespace Marvek::Core::Utilities {

void SimpleRotator::Update() {
    Platform::Transform* target = _target.get();
    if (!target) return;
    const float dt = _unscaledTime ? Platform::Time::unscaledDeltaTime() : Platform::Time::deltaTime();
    target->Rotate(_rotateAxis * dt * _rotateSpeed.Value());
}

}  // namespace Marvek::Core::Utilities
