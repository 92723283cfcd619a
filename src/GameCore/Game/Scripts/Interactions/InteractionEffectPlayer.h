#pragma once

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "GameCore/Game/Scripts/Interactions/InteractionEffect.h"

namespace GameCore::Game::Scripts::Interactions {

// Plays one player when an interaction starts and another when it completes.
class InteractionEffectPlayer : public InteractionEffect {
    PLATFORM_OBJECT(InteractionEffectPlayer, InteractionEffect)

    // Configured; either may be missing.
    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _startEffects;
    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _completeEffects;

    void OnStartInteract() override {
        if (auto* p = _startEffects.get()) p->Play();
    }
    void OnComplete(const InteractionPtr& /*interaction*/) override {
        if (auto* p = _completeEffects.get()) p->Play();
    }
};

// Plays an effect for as long as an interaction runs, and optionally another once it stopped.
class InteractPlayStopEffect : public InteractionEffect {
    PLATFORM_OBJECT(InteractPlayStopEffect, InteractionEffect)

    // Configured.
    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _effect;
    Platform::Ref<Marvek::Core::Fx::Effects::EffectPlayer> _playOnStop;

    void OnStartInteract() override {
        if (auto* p = _playOnStop.get()) p->Stop();
        if (auto* p = _effect.get()) p->Play();
    }
    void OnComplete(const InteractionPtr& /*interaction*/) override {
        if (auto* p = _effect.get()) p->Stop();
        if (auto* p = _playOnStop.get()) p->Play();
    }
};

}  // namespace GameCore::Game::Scripts::Interactions
