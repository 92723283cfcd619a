/*
 * Evaluates the easing curves, each turning a tween's normalised time into the fraction of its
 * change to apply, and converts eases to and from their names. The four-argument Evaluate holds
 * the formulas; the two-argument one only picks a family's default shape and forwards to it.
 * Bounce eases share one helper, mirrored or halved as needed, and elastic eases share another
 * that works out their phase shift. The functions keep no state, so equal arguments give equal
 * results. Both name lookups depend on the table having the order of the enumerators.
 */
#include "Platform/Tweening/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace Platform::Tweening {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal curvature, joined where they touch 1, make the fall and three rebounds.
// Each later piece shifts t to its own lowest point and adds that point's height: 0.75, then
// 0.9375, then 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    // At t = 1 the shifted t is about 0.04545, so the square term gives 0.015625 and the sum is
    // exactly the end value 1.
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude below 1 is raised to 1: a smaller one would not reach the end value.
float ElasticShift(float& amplitude, float period) {
    if (amplitude < 1.f) {
        amplitude = 1.f;
        return period / 4.f;
    }
    // The shift is chosen so that amplitude * sin(2 * pi * shift / period) is 1, which makes the
    // out curve begin at 0. For amplitude 1 it equals a quarter of the period, as in the branch
    // above.
    return period / (2.f * kPi) * std::asin(1.f / amplitude);
}

// Indexed by the enumerator's value, so an ease added or moved in the enum needs the same change
// here, and the array size must follow.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            // The in-out polynomial eases join two halves at 0.5, where both give 0.5. Here t =
            // 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.f - std::pow(1.f - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.f - std::pow(1.f - t, 5.f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 5.f) / 2.f;
        case Ease::InExpo:
            // The power alone would give about 0.001 at t = 0, so the start is pinned to make the
            // tween begin exactly on its start value.
            return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                            : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            // The max keeps the root's argument from going negative when t lies slightly outside
            // 0..1, which would yield NaN.
            return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.f, 1.f - (t - 1.f) * (t - 1.f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t))) / 2.f
                            : (std::sqrt(std::max(0.f, 1.f - std::pow(-2.f * t + 2.f, 2.f))) + 1.f) / 2.f;
        case Ease::InElastic: {
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            const float p = period > 0.f ? period : 0.3f;
            // A copy, because ElasticShift may raise the amplitude and the formula below must use
            // the raised value.
            float a = overshoot;
            const float s = ElasticShift(a, p);
            const float u = t - 1.f;
            return -(a * std::pow(2.f, 10.f * u) * std::sin((u - s) * 2.f * kPi / p));
        }
        case Ease::OutElastic: {
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            const float p = period > 0.f ? period : 0.3f;
            float a = overshoot;
            const float s = ElasticShift(a, p);
            return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / p) + 1.f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            const float p = period > 0.f ? period : 0.45f;
            float a = overshoot;
            const float s = ElasticShift(a, p);
            // Maps t to -1..1, so the first half grows towards the middle and the second decays
            // from it. Both formulas give 0.5 at u = 0.
            const float u = 2.f * t - 1.f;
            if (u < 0.f) return -0.5f * a * std::pow(2.f, 10.f * u) * std::sin((u - s) * 2.f * kPi / p);
            return 0.5f * a * std::pow(2.f, -10.f * u) * std::sin((u - s) * 2.f * kPi / p) + 1.f;
        }
        case Ease::InBack:
            // Negative while t is below overshoot / (overshoot + 1). With the default overshoot, t
            // = 0.5 gives about -0.088, a pull back behind the start.
            return t * t * ((overshoot + 1.f) * t - overshoot);
        case Ease::OutBack: {
            const float u = t - 1.f;
            return u * u * ((overshoot + 1.f) * u + overshoot) + 1.f;
        }
        case Ease::InOutBack: {
            // The overshoot is widened because each half of the curve is drawn at half height. The
            // halves still meet at 0.5 when u is 1, whatever the overshoot.
            const float s = overshoot * 1.525f;
            const float u = 2.f * t;
            if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
            const float v = u - 2.f;
            return 0.5f * (v * v * ((s + 1.f) * v + s) + 2.f);
        }
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value that matches no enumerator, which is then treated as linear.
    return t;
}

float Evaluate(Ease ease, float t) {
    const bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    // A period of 0 lets each elastic ease pick its own default; the other eases ignore it.
    return Evaluate(ease, t, elastic ? kDefaultAmplitude : kDefaultOvershoot, 0.f);
}

std::string_view Name(Ease ease) {
    // A negative value becomes a huge index here, so the one bound check below covers both ends.
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // std::tolower is undefined for negative values other than EOF, so a char that may be
            // signed is converted first.
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i]))) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (same(kNames[i], name)) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace Platform::Tweening
