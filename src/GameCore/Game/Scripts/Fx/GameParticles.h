#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Pool/ParticlePool.h"

namespace Game::Fx {

// One kind of particle burst placed in the level each; scene modules under their own class.
class CoinBastParticle : public CoreSdk::Core::Pool::ParticlePool,
                         public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(CoinBastParticle, CoreSdk::Core::Pool::ParticlePool, CoreSdk::Core::Modules::ISceneModule)
};

class SmokeParticle : public CoreSdk::Core::Pool::ParticlePool, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(SmokeParticle, CoreSdk::Core::Pool::ParticlePool, CoreSdk::Core::Modules::ISceneModule)
};

}  // namespace Game::Fx
