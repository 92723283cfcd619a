#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Rendering/ParticleSystem.h"

namespace Marvek::Core::Fx {

// Plays its object's particle system whenever it is switched on.
class OnEnablePlayParticle : public Platform::Component {
    PLATFORM_OBJECT(OnEnablePlayParticle, Platform::Component)

    // Found on this object at the first switch-on when not set.
    Platform::Ref<Platform::ParticleSystem> _source;

protected:
    void OnEnable() override;
};

}  // namespace Marvek::Core::Fx
