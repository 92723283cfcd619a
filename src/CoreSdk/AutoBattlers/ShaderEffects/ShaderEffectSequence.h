#pragma once

#include <vector>

#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectPlayer.h"
#include "CoreSdk/AutoBattlers/ShaderEffects/ShaderEffectTweener.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tweening/Sequence.h"
#include "Platform/UI/UiEffect.h"

namespace CoreSdk::AutoBattlers::ShaderEffects {

// Plays effects on the player's users one after another: per item, a wait of its delay, then
// its effect with its tweener.
class ShaderEffectSequence : public Platform::Component {
    PLATFORM_OBJECT(ShaderEffectSequence, Platform::Component)

    struct SequenceItem {
        float delay = 0.f;
        Platform::Ref<Platform::UiEffect> effect;
        Platform::Ref<ShaderEffectTweener> tweener;
    };

    Platform::Ref<ShaderEffectPlayer> _player;
    bool _playOnEnable = true;
    std::vector<SequenceItem> _sequence;

    void Play();
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Tweening::Sequence _effectTween;
};

}  // namespace CoreSdk::AutoBattlers::ShaderEffects
