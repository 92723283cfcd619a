/*
 * Runs a colour flash as a tween sequence that writes through SetColor, with one handle kept so
 * that a new blink or a reset can stop the old one.
 */
#include "CoreSdk/Utilities/Blinks/ColorBlinkModel.h"

#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::Utilities::Blinks {

using Platform::Tweening::Tweens;

Platform::Tweening::Tween ColorBlinkModel::ApplyBlink() {
    if (!CanApplyBlink()) return {};
    _fadeTween.Kill();
    // The setters hold the model weakly: a model dropped mid-blink is simply no longer written.
    Platform::Ref<ColorBlinkModel> self(this);
    auto set = [self](const glm::vec4& c) {
        if (ColorBlinkModel* m = self.get()) m->SetColor(c);
    };
    auto seq = Tweens::Sequence();
    seq.Append(Tweens::Virtual<glm::vec4>(startColor, targetColor, _fadeDuration, set));
    seq.Append(Tweens::Virtual<glm::vec4>(targetColor, startColor, _fadeDuration, set));
    // The pause lengthens the returned sequence: a fade of 0.15 gives 0.15 + 0.15 + 0.075 = 0.375
    // seconds.
    seq.AppendInterval(_fadeDuration * 0.5f);
    _fadeTween = seq;
    return _fadeTween;
}

void ColorBlinkModel::Reset() {
    // Killed first, so that the tween cannot write over the restored colour.
    _fadeTween.Kill();
    SetColor(startColor);
}

}  // namespace CoreSdk::Utilities::Blinks
