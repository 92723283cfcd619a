/*
 * Keeps playing and stopping in separate interfaces, so that a one-way effect can offer just one
 * of them and a player can collect each kind on its own; IEffect joins both for effects that do
 * both.
 */
#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/TypeInfo.h"

namespace Marvek::Core::Fx::Effects {

struct IPlayEffect {
    PLATFORM_INTERFACE(IPlayEffect)
    virtual void Play() = 0;
};

struct IStopEffect {
    PLATFORM_INTERFACE(IStopEffect)
    virtual void Stop() = 0;
};

struct IEffect : IPlayEffect, IStopEffect {
    PLATFORM_INTERFACE(IEffect, IPlayEffect, IStopEffect)
};

// Announcements an effect may offer; no effect offers them yet.
struct IEffectPlayEvent {
    PLATFORM_INTERFACE(IEffectPlayEvent)
    Signals::TheSignal<> onPlay;
};
struct IEffectStopEvent {
    PLATFORM_INTERFACE(IEffectStopEvent)
    Signals::TheSignal<> onStop;
};

}  // namespace Marvek::Core::Fx::Effects
