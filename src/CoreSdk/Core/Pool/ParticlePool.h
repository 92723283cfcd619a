#pragma once

#include <glm/glm.hpp>

#include "CoreSdk/Core/Fx/Effects/ParticleEffect.h"
#include "CoreSdk/Core/Pool/PoolComponent.h"

namespace CoreSdk::Core::Pool {

// Plays pooled copies of the particle effect found below it at world points.
class ParticlePool : public PoolComponent<Marvek::Core::Fx::Effects::ParticleEffect> {
    using ParticleEffect = Marvek::Core::Fx::Effects::ParticleEffect;
    PLATFORM_OBJECT(ParticlePool, PoolComponent<ParticleEffect>)

    int _startSize = 0;
    glm::vec3 _playDelta{0.f};

    // At `position` + `_playDelta`; the item is taken back after twice the effect's duration
    // (game time). Nothing without a template; the return dies with this pool.
    void Play(const glm::vec3& position);

    // The first particle effect among its children, inactive ones included, looked up once.
    ParticleEffect* GetTemplate() override;
    int GetStartSize() override { return _startSize; }

protected:
    virtual void OnPlay() {}

private:
    Platform::Ref<ParticleEffect> _particle;
    bool _particleLooked = false;
};

}  // namespace CoreSdk::Core::Pool
