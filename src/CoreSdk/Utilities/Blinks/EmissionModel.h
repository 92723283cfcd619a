#pragma once

#include <memory>

#include "CoreSdk/Utilities/Blinks/ColorBlinkModel.h"
#include "Platform/Rendering/Material.h"

namespace CoreSdk::Utilities::Blinks {

// Blinks a material's emission colour.
class EmissionModel : public ColorBlinkModel {
    PLATFORM_OBJECT(EmissionModel, ColorBlinkModel)

    static constexpr const char* kEmissionColor = "_EmissionColor";

    // Starts from the material's present emission colour; a material without one keeps the
    // default white to red.
    EmissionModel(std::shared_ptr<Platform::Material> material, const glm::vec4& target);

    glm::vec4 GetColor() const override;
    void SetColor(const glm::vec4& color) override;
    const std::shared_ptr<Platform::Material>& material() const { return _material; }

private:
    std::shared_ptr<Platform::Material> _material;
};

}  // namespace CoreSdk::Utilities::Blinks
