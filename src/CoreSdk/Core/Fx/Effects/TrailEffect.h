#pragma once

#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "Platform/Core/Component.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Tweening/Tween.h"

namespace Marvek::Core::Fx::Effects {

// Switches a trail's emission on, and off again after a while with `_autoDisable`.
class TrailEffect : public Platform::Component, public IEffect {
    PLATFORM_OBJECT(TrailEffect, Platform::Component, IEffect)

    Platform::Ref<Platform::TrailRenderer> _trail;
    bool _autoDisable = false;
    float _disableDelay = 0.f;

    void Play() override;
    void Stop() override;

private:
    Platform::Tweening::Tween _disableTween;
};

}  // namespace Marvek::Core::Fx::Effects
