/*
 * Starts the particle source on each enable, looking it up only if unset, not if destroyed.
 */
#include "CoreSdk/Core/Fx/OnEnablePlayParticle.h"

#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::Fx {

void OnEnablePlayParticle::OnEnable() {
    if (!_source && !_source.destroyed()) _source = GetComponent<Platform::ParticleSystem>();
    if (Platform::ParticleSystem* source = _source.get()) source->Play();
}

}  // namespace Marvek::Core::Fx
