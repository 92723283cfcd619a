#include "GameCore/Game/Scripts/Characters/Effects/CharacterColorizer.h"

#include <algorithm>

namespace Game::Characters::Core {

void CharacterColorizer::Awake() {
    if (Platform::Renderer* renderer = _renderer.get()) _material = renderer->material();
    const int rows = std::clamp(textureWidth, kMinTextureWidth, Platform::Texture2D::kMaxSize);
    _gradientTexture = std::make_shared<Platform::Texture2D>(1, rows, Platform::TextureFormat::RGBA32, false);
    _gradientTexture->wrapMode(Platform::TextureWrapMode::Clamp);
}

void CharacterColorizer::OnEnable() {
    ApplyGradient(_defaultColor);
}

void CharacterColorizer::ApplyGradient(const Platform::Math::Gradient& gradient) {
    if (!_gradientTexture) return;
    Platform::Texture2D& texture = *_gradientTexture;
    // A pooled character comes on with the gradient it last showed: while nobody wrote to the
    // texture since this bake, its pixels are that bake already.
    const bool baked = _bakedApplyCount == texture.applyCount() && !texture.dirty() && _baked == gradient;
    if (!baked) {
        const int rows = texture.height();
        const float last = static_cast<float>(rows - 1);
        for (int i = 0; i < rows; ++i)
            texture.SetPixel(0, i, gradient.Evaluate(static_cast<float>(i) / last));
        _baked = gradient;
    }
    texture.Apply();
    _bakedApplyCount = texture.applyCount();
    _propertyBlock.SetTexture(kTextureProperty, _gradientTexture);
    if (Platform::Renderer* renderer = _renderer.get()) renderer->SetPropertyBlock(_propertyBlock);
}

}  // namespace Game::Characters::Core
