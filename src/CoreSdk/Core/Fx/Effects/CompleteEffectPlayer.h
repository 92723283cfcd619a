#pragma once

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Models/ICompletable.h"
#include "Platform/Core/Component.h"

namespace Marvek::Core::Fx::Effects {

// Plays its effects whenever the completable on its own object completes, while switched on.
class CompleteEffectPlayer : public Platform::Component {
    PLATFORM_OBJECT(CompleteEffectPlayer, Platform::Component)

    Platform::Ref<EffectPlayer> _effects;

    // The ICompletable of its own object, looked up once.
    Models::ICompletable* completable();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Models::ICompletable> _completable;
    bool _completableLooked = false;
    Platform::Ref<EffectPlayer> _subscribed;
};

}  // namespace Marvek::Core::Fx::Effects
