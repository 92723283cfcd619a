#pragma once

#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "CoreSdk/Utilities/Blinks/EmissionBlinker.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::Fx::Effects {

// Blinks the emission of the renderers its blinker covers; stopping puts their colours back.
class BlinkEffect : public Platform::Component, public IEffect {
    PLATFORM_OBJECT(BlinkEffect, Platform::Component, IEffect)

    Platform::Ref<CoreSdk::Utilities::Blinks::EmissionBlinker> _blinker;

    void Play() override {
        if (auto* b = _blinker.get()) b->ApplyBlink();
    }
    void Stop() override {
        if (auto* b = _blinker.get()) b->ResetModels();
    }
};

}  // namespace Marvek::Core::Fx::Effects
