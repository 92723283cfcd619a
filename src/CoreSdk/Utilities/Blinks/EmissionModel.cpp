/*
 * Adapts the colour blink to a material's emission property.
 */
#include "CoreSdk/Utilities/Blinks/EmissionModel.h"

namespace CoreSdk::Utilities::Blinks {

EmissionModel::EmissionModel(std::shared_ptr<Platform::Material> material, const glm::vec4& target)
    : _material(std::move(material)) {
    if (_material && _material->HasColor(kEmissionColor)) {
        // Read at construction, so a model built while another blink is running would take a
        // mid-blink colour as its start.
        startColor = _material->GetColor(kEmissionColor);
        targetColor = target;
    }
}

glm::vec4 EmissionModel::GetColor() const {
    // Without a material the colour reads as zero in all four channels, and SetColor does nothing.
    return _material ? _material->GetColor(kEmissionColor) : glm::vec4(0.f);
}

void EmissionModel::SetColor(const glm::vec4& color) {
    if (_material) _material->SetColor(kEmissionColor, color);
}

}  // namespace CoreSdk::Utilities::Blinks
