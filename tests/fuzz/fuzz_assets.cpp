// Arbitrary bytes read as a data asset through the loader's own parsing path, then used the way
// the game uses assets (curves and gradients evaluated). Any input must end in a value or an
// AssetError, never a crash or another exception. Its inputs may be large (fuzz_assets.options):
// nesting far beyond the readers' limit must be refused, not overflow the stack.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Assets/Assets.h"
#include "Platform/Json/Glm.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Gradient.h"

namespace {

struct FuzzAsset {
    float speed = 0.f;
    int count = 0;
    std::uint32_t mask = 0;
    bool enabled = false;
    std::string name;
    std::vector<int> levels;
    std::vector<std::string> references;
    glm::vec3 offset{0.f};
    glm::vec4 tint{1.f};
    glm::quat turn{1.f, 0.f, 0.f, 0.f};
    Platform::Math::AnimationCurve curve;
    Platform::Math::Gradient gradient;
};

void from_json(const nlohmann::json& j, FuzzAsset& a) {
    using Platform::Json::Read;
    using Platform::Json::ReadOptional;
    Read(j, "speed", a.speed);
    ReadOptional(j, "count", a.count);
    ReadOptional(j, "mask", a.mask);
    ReadOptional(j, "enabled", a.enabled);
    ReadOptional(j, "name", a.name);
    ReadOptional(j, "levels", a.levels);
    ReadOptional(j, "references", a.references);
    ReadOptional(j, "offset", a.offset);
    ReadOptional(j, "tint", a.tint);
    ReadOptional(j, "turn", a.turn);
    ReadOptional(j, "curve", a.curve);
    ReadOptional(j, "gradient", a.gradient);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const FuzzAsset a = Platform::Assets::Parse<FuzzAsset>(text, "fuzz.json");
        volatile float sink = 0.f;
        for (const float t : {-1.f, 0.f, 0.25f, 0.5f, 1.f, 2.f, a.speed}) {
            sink = sink + a.curve.Evaluate(t) + a.gradient.Evaluate(t).a;
        }
        // References are resource paths: resolving them must refuse or succeed, nothing else.
        for (const std::string& r : a.references) {
            try {
                (void)Platform::Assets::FilePath(r);
            } catch (const Platform::AssetError&) {
            }
        }
    } catch (const Platform::AssetError&) {
    }
    return 0;
}
