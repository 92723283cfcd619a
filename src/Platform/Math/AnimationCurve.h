#pragma once

#include <cstddef>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Math {

// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent on either
// side of a segment holds the segment at its left key's value (a step).
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;

    bool operator==(const Keyframe&) const = default;
};

// A keyframed curve. Between two keys it is the cubic Hermite spline through their values with
// slopes outTangent of the left key and inTangent of the right one; before the first key and
// after the last it holds their values. A curve with one key is constant, one with none is 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time (keys of equal time keep their order); a NaN time is refused
    // with std::invalid_argument.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through (t0, v0) and (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return _keys; }
    void keys(std::vector<Keyframe> keys);
    std::size_t length() const { return _keys.size(); }
    const Keyframe& operator[](std::size_t index) const { return _keys.at(index); }
    // Inserts in time order; answers the new key's index.
    std::size_t AddKey(const Keyframe& key);
    std::size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
    void RemoveKey(std::size_t index);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

// JSON: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}; tangents are
// optional (0), an infinite tangent is written as the string "Infinity" or "-Infinity".
void to_json(nlohmann::json& j, const Keyframe& k);
void from_json(const nlohmann::json& j, Keyframe& k);
void to_json(nlohmann::json& j, const AnimationCurve& c);
void from_json(const nlohmann::json& j, AnimationCurve& c);

}  // namespace Platform::Math
