#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Math/Color.h"

namespace Platform::Math {

struct GradientColorKey {
    Color color{1.f};  // only r, g, b are used
    float time = 0.f;  // in [0, 1]

    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f;  // in [0, 1]

    bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // each key's value fills the span from the previous key up to and including it
};

// A colour over [0, 1] from separate colour and alpha keys. Before the first key and after the
// last the value holds; with no colour keys the colour is white, with no alpha keys alpha is 1.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    Color Evaluate(float time) const;

    // Keys are kept sorted by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    void colorKeys(std::vector<GradientColorKey> keys);
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }
    void alphaKeys(std::vector<GradientAlphaKey> keys);
    GradientMode mode() const { return _mode; }
    void mode(GradientMode mode) { _mode = mode; }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

// JSON: {"mode": "Blend" | "Fixed", "colorKeys": [{"color": [r, g, b], "time": 0}, ...],
//        "alphaKeys": [{"alpha": 1, "time": 0}, ...]}; every member is optional.
void to_json(nlohmann::json& j, GradientMode m);
void from_json(const nlohmann::json& j, GradientMode& m);
void to_json(nlohmann::json& j, const GradientColorKey& k);
void from_json(const nlohmann::json& j, GradientColorKey& k);
void to_json(nlohmann::json& j, const GradientAlphaKey& k);
void from_json(const nlohmann::json& j, GradientAlphaKey& k);
void to_json(nlohmann::json& j, const Gradient& g);
void from_json(const nlohmann::json& j, Gradient& g);

}  // namespace Platform::Math
