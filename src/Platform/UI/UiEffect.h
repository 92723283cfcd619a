#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"

namespace Platform {

struct UiEffectSettings {
    float colorIntensity = 1.f;
    glm::vec4 shadowColor{0.f, 0.f, 0.f, 1.f};
    float transitionRate = 0.f;

    friend bool operator==(const UiEffectSettings&, const UiEffectSettings&) = default;
};

// A shader effect on a UI element (its graphic): a colour intensity, a shadow colour and a
// transition rate that the effect's shader reads. Nothing is drawn headless; the values are kept.
class UiEffect : public Component {
    PLATFORM_OBJECT(UiEffect, Component)

    // Non-finite values are ignored.
    float colorIntensity() const { return _settings.colorIntensity; }
    void colorIntensity(float value);
    const glm::vec4& shadowColor() const { return _settings.shadowColor; }
    void shadowColor(const glm::vec4& value) { _settings.shadowColor = value; }
    float transitionRate() const { return _settings.transitionRate; }
    void transitionRate(float value);

    const UiEffectSettings& settings() const { return _settings; }
    void settings(const UiEffectSettings& value);

    // Compiles the effect shaders ahead of their first use; nothing to do headless (counted).
    static void WarmUpShaders();
    static int warmUpCount();

private:
    static int& WarmUps();
    UiEffectSettings _settings;
};

}  // namespace Platform
