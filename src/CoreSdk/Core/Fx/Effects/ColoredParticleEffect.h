#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Fx/Effects/ParticleEffect.h"

namespace Marvek::Core::Fx::Effects {

// A particle effect made of several systems that can be tinted before playing.
class ColoredParticleEffect : public ParticleEffect {
    PLATFORM_OBJECT(ColoredParticleEffect, ParticleEffect)

    using ParticleEffect::Play;
    // Sets the start colour of every system, then plays.
    void Play(const glm::vec4& color);
    // The longest main duration among the systems.
    float duration() override;

    // Every active particle system under it (its own object included), collected once.
    const std::vector<Platform::Ref<Platform::ParticleSystem>>& particles();

private:
    std::vector<Platform::Ref<Platform::ParticleSystem>> _particles;
    bool _particlesCollected = false;
};

}  // namespace Marvek::Core::Fx::Effects
