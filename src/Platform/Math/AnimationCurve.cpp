/*
 * Keeps a curve as keys sorted by time, samples it by cubic Hermite interpolation and converts it
 * to and from JSON. The sort order is what the binary searches in Evaluate and AddKey rely on: the
 * constructor, the factories and the JSON reader all go through the keys setter, which sorts,
 * while AddKey inserts in place. Infinite tangents mark steps and travel through JSON as strings.
 */
#include "Platform/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Json/Fields.h"

// gcc 12 falsely warns on nlohmann's parent bookkeeping (JSON_DIAGNOSTICS) when building values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

namespace Platform::Math {

namespace {
// Compares time alone and strictly, so keys of equal time count as equivalent, whatever their
// values.
bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    this->keys(std::move(keys));
}

// Checks and sorts its own copy, so a throw leaves the curve's present keys untouched.
void AnimationCurve::keys(std::vector<Keyframe> keys) {
    // A NaN time has no place in the order (and would break the sort).
    for (const Keyframe& k : keys)
        if (std::isnan(k.time)) throw std::invalid_argument("AnimationCurve: a key's time is NaN");
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    _keys = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With both tangents equal to the chord's slope the cubic reduces to a line: (0, 0) to (2, 4)
    // gives 2. Equal times would divide by zero, so they get 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.f, 0.f}, {t1, value, 0.f, 0.f}});
}

std::size_t AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) throw std::invalid_argument("AnimationCurve: a key's time is NaN");
    // Lands after keys of equal time: adding time 1 to keys at 0, 1, 1, 2 answers index 3.
    const auto it = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierKey);
    return static_cast<std::size_t>(_keys.insert(it, key) - _keys.begin());
}

void AnimationCurve::RemoveKey(std::size_t index) {
    if (index >= _keys.size())
        throw std::out_of_range("AnimationCurve::RemoveKey: no key " + std::to_string(index));
    _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.f;
    // NaN compares false everywhere; answer the first key rather than reading past the ends.
    if (!(time > _keys.front().time)) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // First key later than time; there is one, and one before it.
    const auto right = std::upper_bound(_keys.begin(), _keys.end(), Keyframe{time}, EarlierKey);
    // Here k0.time <= time < k1.time, so span is above zero even when keys share a time; k0 is
    // then the last of those.
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    const float span = k1.time - k0.time;
    // One infinite side is enough for a step. Without this, s = 0 would multiply infinity by zero
    // and give NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights: at s = 0 only h00 is 1 and the rest are 0, at s = 1 only h01 is. For
    // EaseInOut(0, 0, 1, 10) at time 0.25, h01 is 0.15625 and the result 1.5625.
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

namespace {
nlohmann::json TangentToJson(float t) {
    // JSON numbers have no infinity; nlohmann would write null, which TangentFromJson refuses.
    if (std::isinf(t)) return t > 0 ? "Infinity" : "-Infinity";
    return t;
}

float TangentFromJson(const nlohmann::json& j) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        Json::Fail(j, "tangent must be a number, \"Infinity\" or \"-Infinity\", but is \"" + s + "\"");
    }
    return Json::Get<float>(j);
}
}  // namespace

void to_json(nlohmann::json& j, const Keyframe& k) {
    j = nlohmann::json::object();
    j["time"] = k.time;
    j["value"] = k.value;
    j["inTangent"] = TangentToJson(k.inTangent);
    j["outTangent"] = TangentToJson(k.outTangent);
}

void from_json(const nlohmann::json& j, Keyframe& k) {
    Json::Read(j, "time", k.time);
    Json::Read(j, "value", k.value);
    // A missing tangent is set to 0 rather than left as it was in k; a null one counts as present
    // and fails.
    k.inTangent = j.contains("inTangent") ? TangentFromJson(j["inTangent"]) : 0.f;
    k.outTangent = j.contains("outTangent") ? TangentFromJson(j["outTangent"]) : 0.f;
}

void to_json(nlohmann::json& j, const AnimationCurve& c) {
    j = nlohmann::json::object();
    j["keys"] = c.keys();
}

void from_json(const nlohmann::json& j, AnimationCurve& c) {
    const auto& keys = j.at("keys");
    if (!keys.is_array()) Json::Fail(keys, std::string("type must be array, but is ") + keys.type_name());
    // The whole array is converted before the setter runs, so a bad key leaves c unchanged. Keys
    // may be listed in any order.
    c.keys(keys.get<std::vector<Keyframe>>());
}

}  // namespace Platform::Math

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
