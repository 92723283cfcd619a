#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Object.h"
#include "Platform/Core/TypeInfo.h"
#include "Platform/Tweening/Tween.h"

namespace CoreSdk::Utilities::Blinks {

// A short flash of one colour: start colour to target colour and back, then a pause of half a
// fade. A new blink kills the running one where it stands and starts again from the start colour.
class ColorBlinkModel : public Platform::Object {
    PLATFORM_OBJECT(ColorBlinkModel, Platform::Object)

    ColorBlinkModel() = default;
    ColorBlinkModel(const glm::vec4& start, const glm::vec4& target)
        : startColor(start), targetColor(target) {}
    // The running blink must not write into a model that is gone.
    ~ColorBlinkModel() override { _fadeTween.Kill(); }

    glm::vec4 startColor{1.f, 1.f, 1.f, 1.f};
    glm::vec4 targetColor{1.f, 0.f, 0.f, 1.f};

    // The blink's sequence (scaled time), or an empty handle when the model cannot blink.
    Platform::Tweening::Tween ApplyBlink();
    ColorBlinkModel& SetDuration(float seconds) {
        _fadeDuration = seconds;
        return *this;
    }
    float fadeDuration() const { return _fadeDuration; }
    // Back to the start colour, leaving a running blink alone.
    void RemoveBlink() { SetColor(startColor); }
    // Kills the running blink and puts the start colour back.
    void Reset();

    virtual bool CanApplyBlink() const { return true; }
    virtual glm::vec4 GetColor() const = 0;
    virtual void SetColor(const glm::vec4& color) = 0;

protected:
    float _fadeDuration = 0.15f;
    Platform::Tweening::Tween _fadeTween;
};

}  // namespace CoreSdk::Utilities::Blinks
