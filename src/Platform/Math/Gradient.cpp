/*
 * Evaluates a colour gradient at a given time and converts gradients to and from JSON. Both key
 * setters sort their list before storing it, and the constructor and from_json go through those
 * setters, so evaluation can binary-search without checking the order. Colour and alpha are
 * sampled separately, each from its own list but with the same mode, and joined at the end.
 */
#include "Platform/Math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Json/Fields.h"
#include "Platform/Json/Glm.h"

// gcc 12 falsely warns on nlohmann's parent bookkeeping (JSON_DIAGNOSTICS) when building values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

namespace Platform::Math {

namespace {
template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // NaN compares false with everything, which breaks the ordering that the sort and the search
    // rely on.
    for (const Key& k : keys)
        if (std::isnan(k.time)) throw std::invalid_argument("Gradient: a key's time is NaN");
    // Stable, so keys with equal times keep their given order. Two keys at 0.5 make a hard step:
    // the first ends the blend before it, the second starts the blend after it.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of sorted keys at time; get reads a key's value.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float time, GradientMode mode, Get get) {
    // Written as a negation so that a NaN time also returns the first key. keys must not be empty.
    if (!(time > keys.front().time)) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    // First key at or after time: there is one, and one before it.
    const auto right =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    // In Fixed mode, with keys at 0 and 0.5, time 0.2 gives the value of the key at 0.5.
    if (mode == GradientMode::Fixed || right->time == time) return get(*right);
    const Key& left = *(right - 1);
    // left.time < time < right->time here, so the divisor is positive. Keys at 0.2 and 0.6 with
    // time 0.3 give s = 0.25.
    const float s = (time - left.time) / (right->time - left.time);
    return get(left) + (get(*right) - get(left)) * s;
}
}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : _mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // The parameters hide the setters of the same name, hence this->.
    this->colorKeys(std::move(colorKeys));
    this->alphaKeys(std::move(alphaKeys));
}

void Gradient::colorKeys(std::vector<GradientColorKey> keys) {
    // Sorting the parameter first means a throw leaves the stored keys unchanged.
    SortKeys(keys);
    _colorKeys = std::move(keys);
}

void Gradient::alphaKeys(std::vector<GradientAlphaKey> keys) {
    SortKeys(keys);
    _alphaKeys = std::move(keys);
}

Color Gradient::Evaluate(float time) const {
    const glm::vec3 rgb =
        _colorKeys.empty()
            ? glm::vec3(1.f)
            : Sample(_colorKeys, time, _mode, [](const GradientColorKey& k) { return glm::vec3(k.color); });
    const float a = _alphaKeys.empty()
                        ? 1.f
                        : Sample(_alphaKeys, time, _mode, [](const GradientAlphaKey& k) { return k.alpha; });
    return Color(rgb, a);
}

void to_json(nlohmann::json& j, GradientMode m) {
    j = m == GradientMode::Fixed ? "Fixed" : "Blend";
}

void from_json(const nlohmann::json& j, GradientMode& m) {
    if (j == "Blend") {
        m = GradientMode::Blend;
    } else if (j == "Fixed") {
        m = GradientMode::Fixed;
    } else {
        // Only primitives are dumped; an object or array is named by type to keep the message
        // short.
        Json::Fail(j, std::string("gradient mode must be \"Blend\" or \"Fixed\", but is ") +
                          (j.is_primitive() ? j.dump() : j.type_name()));
    }
}

void to_json(nlohmann::json& j, const GradientColorKey& k) {
    j = nlohmann::json::object();
    j["color"] = glm::vec3(k.color);
    j["time"] = k.time;
}

void from_json(const nlohmann::json& j, GradientColorKey& k) {
    Json::Read(j, "color", k.color);
    Json::Read(j, "time", k.time);
}

void to_json(nlohmann::json& j, const GradientAlphaKey& k) {
    j = nlohmann::json::object();
    j["alpha"] = k.alpha;
    j["time"] = k.time;
}

void from_json(const nlohmann::json& j, GradientAlphaKey& k) {
    Json::Read(j, "alpha", k.alpha);
    Json::Read(j, "time", k.time);
}

void to_json(nlohmann::json& j, const Gradient& g) {
    j = nlohmann::json::object();
    j["mode"] = g.mode();
    j["colorKeys"] = g.colorKeys();
    j["alphaKeys"] = g.alphaKeys();
}

void from_json(const nlohmann::json& j, Gradient& g) {
    GradientMode mode = GradientMode::Blend;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    Json::ReadOptional(j, "mode", mode);
    Json::ReadOptional(j, "colorKeys", colors);
    Json::ReadOptional(j, "alphaKeys", alphas);
    // g is assigned last, so an exception while reading or sorting leaves it as it was.
    g = Gradient(std::move(colors), std::move(alphas), mode);
}

}  // namespace Platform::Math

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
