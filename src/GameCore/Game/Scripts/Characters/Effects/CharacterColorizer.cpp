#include "GameCore/Game/Scripts/Characters/Effects/CharacterColorizer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace Game::Characters::Core {

namespace {
// Recent bakes, shared by every colorizer: the copies of a character kind share one default
// gradient, so a pool's warm-up and every switch-on copy its rows instead of evaluating the
// gradient row by row again. A few entries hold every character kind of a level.
struct Bake {
    Platform::Math::Gradient gradient;
    int rows = 0;
    std::vector<glm::u8vec4> pixels;
};
constexpr std::size_t kKeptBakes = 4;
struct Bakes {
    std::array<Bake, kKeptBakes> kept;
    std::size_t next = 0;  // the entry the next new bake replaces
};
thread_local Bakes t_bakes;

const Bake* FindBake(const Platform::Math::Gradient& gradient, int rows) {
    for (const Bake& b : t_bakes.kept) {
        if (b.rows == rows && b.gradient == gradient) return &b;
    }
    return nullptr;
}

void KeepBake(const Platform::Math::Gradient& gradient, const Platform::Texture2D& texture) {
    Bake& b = t_bakes.kept[t_bakes.next];
    t_bakes.next = (t_bakes.next + 1) % kKeptBakes;
    b.gradient = gradient;
    b.rows = texture.height();
    b.pixels = texture.GetPixels32();
}
}  // namespace

void CharacterColorizer::Awake() {
    if (Platform::Renderer* renderer = _renderer.get()) _material = renderer->material();
    // A textureWidth of 0 or 1 becomes 2, which keeps the divisor in ApplyGradient at 1 or more.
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
    const int rows = texture.height();
    if (const Bake* bake = FindBake(gradient, rows)) {
        texture.SetPixels32(bake->pixels);
    } else {
        const float last = static_cast<float>(rows - 1);
        for (int i = 0; i < rows; ++i)
            texture.SetPixel(0, i, gradient.Evaluate(static_cast<float>(i) / last));
        KeepBake(gradient, texture);
    }
    texture.Apply();
    _propertyBlock.SetTexture(kTextureProperty, _gradientTexture);
    if (Platform::Renderer* renderer = _renderer.get()) renderer->SetPropertyBlock(_propertyBlock);
}

}  // namespace Game::Characters::Core
