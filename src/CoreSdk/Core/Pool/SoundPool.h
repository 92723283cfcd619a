#pragma once

#include "CoreSdk/Core/Fx/Effects/SoundEffect.h"
#include "CoreSdk/Core/Pool/PoolComponent.h"

namespace CoreSdk::Core::Pool {

// Plays pooled copies of the sound effect found below it and takes each back after its clip.
class SoundPool : public PoolComponent<Marvek::Core::Fx::Effects::SoundEffect> {
    using SoundEffect = Marvek::Core::Fx::Effects::SoundEffect;
    PLATFORM_OBJECT(SoundPool, PoolComponent<SoundEffect>)

    int _startSize = 0;

    // Takes an item back 1.5 times its clip length later (game time). Nothing without a template;
    // the return dies with this pool.
    void Play();

    // The first sound effect among its children, inactive ones included, looked up once.
    SoundEffect* GetTemplate() override;
    int GetStartSize() override { return _startSize; }

private:
    Platform::Ref<SoundEffect> _sound;
    bool _soundLooked = false;
};

}  // namespace CoreSdk::Core::Pool
