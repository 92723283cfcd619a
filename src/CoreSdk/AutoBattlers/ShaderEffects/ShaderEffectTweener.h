#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tweening/Sequence.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/UiEffect.h"

namespace CoreSdk::AutoBattlers::ShaderEffects {

// Animates the UI shader effect of its own object: after `_delay`, the colour intensity runs
// through its range (and back with `_pingPong`), and the transition rate through its range,
// started together with the last colour step (at once when there is none). Game time.
class ShaderEffectTweener : public Platform::Component {
    PLATFORM_OBJECT(ShaderEffectTweener, Platform::Component)

    bool _playOnEnable = false;
    float _delay = 0.f;
    float _duration = 1.f;
    bool _pingPong = false;
    bool _looped = false;
    int _loops = -1;
    Platform::Tweening::LoopType _loopType = Platform::Tweening::LoopType::Restart;
    bool _colorFilter = false;
    glm::vec2 _colorIntensityRange{0.f, 1.f};
    bool _translationFilter = false;
    glm::vec2 _translationyRange{0.f, 1.f};

    void Play();
    bool isPlaying() const;
    Platform::Tweening::Tweener<float> DoEffect(float from, float to, std::function<void(float)> setter);
    void ColorIntensitySetter(float value);
    void TranslationRateSetter(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::UiEffect* effect();

    Platform::Ref<Platform::UiEffect> _effect;
    bool _effectLookedUp = false;
    Platform::Tweening::Sequence _changeTween;
};

}  // namespace CoreSdk::AutoBattlers::ShaderEffects
