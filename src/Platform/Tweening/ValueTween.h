#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <functional>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Tweening/TweenCore.h"

namespace Platform::Tweening {

// The value types a tween animates through a getter and a setter. Colours are glm::vec4.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

template <class T>
using Getter = InlineFunction<T()>;
template <class T>
using Setter = InlineFunction<void(const T&)>;

namespace detail {

// q raised to a real power: the same axis, x times the angle (x may leave 0..1).
glm::quat Power(const glm::quat& q, double x);

// How a value type moves: the change between two values, a value `steps` changes past a
// start (steps = the eased fraction, plus the loop count for incremental loops), and an
// offset applied to a start (relative ends).
template <class T>
struct ValueOps {
    static T Change(const T& from, const T& to) { return to - from; }
    static T Eval(const T& start, const T& change, double steps) {
        return start + change * static_cast<float>(steps);
    }
    static T Offset(const T& start, const T& offset) { return start + offset; }
};

template <>
struct ValueOps<int> {
    static int Change(int from, int to) { return to - from; }
    // Rounded to the nearest integer, halves to the even neighbour.
    static int Eval(int start, int change, double steps) {
        return static_cast<int>(
            std::nearbyint(static_cast<double>(start) + static_cast<double>(change) * steps));
    }
    static int Offset(int start, int offset) { return start + offset; }
};

// Rotations take the shortest way; an offset turns about the start's own axes.
template <>
struct ValueOps<glm::quat> {
    static glm::quat Change(const glm::quat& from, const glm::quat& to) {
        glm::quat c = glm::inverse(from) * to;
        if (c.w < 0.f) c = -c;
        return c;
    }
    static glm::quat Eval(const glm::quat& start, const glm::quat& change, double steps) {
        return glm::normalize(start * Power(change, steps));
    }
    static glm::quat Offset(const glm::quat& start, const glm::quat& offset) { return start * offset; }
};

// A tween of one value through a getter and a setter.
template <TweenValue T>
class ValueTween final : public TweenCore {
public:
    ValueTween(Getter<T> get, Setter<T> set, const T& end, float duration)
        : TweenCore(false),
          getter(std::move(get)),
          setter(std::move(set)),
          endValue(end),
          duration(std::isfinite(duration) ? std::max(0.f, duration) : 0.f) {}

    Getter<T> getter;
    Setter<T> setter;
    T endValue;
    float duration;
    bool relative = false;
    std::optional<T> from;
    // When set, computes the end from the start value once the tween starts (look-at).
    InlineFunction<T(const T& start)> endAtStart;
    bool startFixed = false;  // From() fixed both ends already
    T start{};
    T change{};

    double LoopDuration() const override { return duration; }

    // The present value becomes the end and the configured end the start, at once.
    void FromEnd(bool setNow) {
        if (killed || started || !getter) return;
        const T present = getter();
        start = relative ? ValueOps<T>::Offset(present, endValue) : endValue;
        change = ValueOps<T>::Change(start, present);
        startFixed = true;
        if (setNow && setter) setter(start);
    }

    void FromValue(const T& value, bool setNow, bool fromRelative) {
        if (killed || started) return;
        const T s = (fromRelative && getter) ? ValueOps<T>::Offset(getter(), value) : value;
        from = s;
        if (setNow && setter) setter(s);
    }

protected:
    void Startup() override {
        if (startFixed) return;
        const T present = getter ? getter() : T{};
        start = from ? *from : present;
        T end = endAtStart ? endAtStart(start) : endValue;
        if (relative) end = ValueOps<T>::Offset(start, end);
        change = ValueOps<T>::Change(start, end);
    }

    void Render(int loop, double loopTime) override {
        double steps = Fraction(loop, loopTime);
        if (loopType == LoopType::Incremental) steps += loop;
        if (setter) setter(ValueOps<T>::Eval(start, change, steps));
    }

    void ReleaseClosures() override {
        TweenCore::ReleaseClosures();
        getter = nullptr;
        setter = nullptr;
        endAtStart = nullptr;
    }
};

}  // namespace detail
}  // namespace Platform::Tweening
