#pragma once

#include <memory>

#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Component.h"
#include "Platform/Math/Gradient.h"
#include "Platform/Rendering/Material.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Rendering/Texture2D.h"

namespace Game::Characters::Core {

// Colours a character by a gradient baked into a texture one pixel wide and `textureWidth`
// high (row 0 the gradient's start, the top row its end). The texture reaches the renderer
// through a property block, so the character keeps sharing its material asset.
class CharacterColorizer : public Platform::Component, public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(CharacterColorizer, Platform::Component, CoreSdk::Core::Modules::ILocalModule)

    static constexpr const char* kTextureProperty = "_BaseMap";
    // The bake spreads the gradient from the first row to the last, so it needs two rows at least.
    static constexpr int kMinTextureWidth = 2;

    Platform::Ref<Platform::Renderer> _renderer;
    Platform::Math::Gradient _defaultColor;
    int textureWidth = 256;

    // Bakes the gradient into the texture, uploads it and sets it on the renderer.
    void ApplyGradient(const Platform::Math::Gradient& gradient);

    const std::shared_ptr<Platform::Texture2D>& gradientTexture() const { return _gradientTexture; }
    const std::shared_ptr<Platform::Material>& material() const { return _material; }
    const Platform::MaterialPropertyBlock& propertyBlock() const { return _propertyBlock; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<Platform::Texture2D> _gradientTexture;
    std::shared_ptr<Platform::Material> _material;
    Platform::MaterialPropertyBlock _propertyBlock;
};

}  // namespace Game::Characters::Core
