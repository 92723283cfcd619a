/*
 * Play and Stop both go through FadeTo and differ only in the alpha they aim for.
 */
#pragma once

#include "CoreSdk/Core/Fx/Effects/IEffect.h"
#include "Platform/Core/Component.h"
#include "Platform/Tweening/Tween.h"
#include "Platform/UI/CanvasGroup.h"

namespace Marvek::Core::Fx::Effects {

// Fades a canvas group in on play and out on stop.
class AlphaEffect : public Platform::Component, public IEffect {
    PLATFORM_OBJECT(AlphaEffect, Platform::Component, IEffect)

    Platform::Ref<Platform::CanvasGroup> _group;
    // Canvas group alpha runs from 0, invisible, to 1, opaque, so by default playing shows the
    // group fully and stopping hides it.
    float _playAlpha = 1.f;
    float _stopAlpha = 0.f;
    float _fadeDuration = 0.35f;

    void Play() override { FadeTo(_playAlpha); }
    void Stop() override { FadeTo(_stopAlpha); }

private:
    void FadeTo(float alpha);

    Platform::Tweening::Tween _fade;
};

}  // namespace Marvek::Core::Fx::Effects
