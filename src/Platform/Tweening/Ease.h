#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace Platform::Tweening {

// Named easing functions: each maps the normalised time of a tween (0..1) to the fraction of
// the change applied. Back and elastic eases leave 0..1 on the way (that is their point).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// An authored curve used as an ease: normalised time in, fraction of the change out. A
// keyframed curve is passed as a lambda that evaluates it.
using EaseFunction = std::function<float(float)>;

inline constexpr float kDefaultOvershoot = 1.70158f;  // back eases
inline constexpr float kDefaultAmplitude = 1.f;       // elastic eases

// `t` in 0..1. `overshoot` is the back eases' overshoot or the elastic eases' amplitude;
// `period` is the elastic eases' period (0: the usual 0.3, or 0.45 for in-out).
float Evaluate(Ease ease, float t, float overshoot, float period = 0.f);
// The same with each family's default shape.
float Evaluate(Ease ease, float t);

// "Linear", "InOutSine", ... (the enumerator's name).
std::string_view Name(Ease ease);
// Parses a name written as above, letter case ignored; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace Platform::Tweening
