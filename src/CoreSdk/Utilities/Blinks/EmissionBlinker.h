#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/Utilities/Blinks/ColorBlinkModel.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/Renderer.h"

namespace CoreSdk::Utilities::Blinks {

// Blinks the emission of every material of the renderers under `_renderersParent`.
class EmissionBlinker : public Platform::Component {
    PLATFORM_OBJECT(EmissionBlinker, Platform::Component)

    float _blinkDuration = 0.1f;
    glm::vec4 _targetColor{1.f, 1.f, 1.f, 1.f};
    Platform::Ref<Platform::Transform> _renderersParent;

    // Builds the models when there are none (reading the materials' present colours).
    void ApplyBlink();
    // Puts every model back to its start colour and drops them, so the next blink reads the
    // materials again.
    void ResetModels();

    const std::vector<std::unique_ptr<ColorBlinkModel>>& emissionModels() const { return _emissionModels; }

private:
    // Enabled mesh renderers, then enabled skinned ones, with at least one material; built once.
    const std::vector<Platform::Ref<Platform::Renderer>>& attachedRenderers();
    void BuildModels();

    std::vector<Platform::Ref<Platform::Renderer>> _attachedRenderersCached;
    bool _renderersBuilt = false;
    std::vector<std::unique_ptr<ColorBlinkModel>> _emissionModels;
    bool _modelsBuilt = false;
};

}  // namespace CoreSdk::Utilities::Blinks
