/*
 * Implements tweens that punch, shake, jump and rotate a value, plus the helper that computes a
 * look-at rotation. The tweens share one pattern: the constructor cleans up its settings, Startup
 * reads the start value through the getter, and Render computes the value for a loop and time and
 * hands it to the setter. Startup must run before Render, since the start value, the shake's
 * points and the changes are worked out there. Values are computed from the stored start, not from
 * the previous frame, so rounding errors do not build up.
 */
#include "Platform/Tweening/MotionTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "Platform/Math/Rotation.h"

namespace Platform::Tweening::detail {

namespace {

// Negative, infinite and NaN durations become 0, so the length reported by LoopDuration is finite
// and not negative.
float SafeDuration(float d) {
    return std::isfinite(d) ? std::max(0.f, d) : 0.f;
}

// Uniform over the sphere: equal steps of height along the z axis cut off equal areas of its
// surface. Picking two uniform angles instead would crowd directions around the poles.
glm::vec3 RandomDirection(std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    std::uniform_real_distribution<float> turn(0.f, 2.f * std::numbers::pi_v<float>);
    const float z = unit(rng);
    const float phi = turn(rng);
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// `base` turned by up to `maxDegrees` about a random axis at right angles to it.
glm::vec3 Deviate(const glm::vec3& base, float maxDegrees, std::mt19937& rng) {
    if (maxDegrees <= 0.f) return base;
    // The helper vector must not be nearly parallel to `base`, or the cross product would be close
    // to zero and could not be normalised. `base` is expected to have unit length, as the rotation
    // about it below needs.
    const glm::vec3 other = std::abs(base.x) < 0.9f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 1.f, 0.f);
    glm::vec3 axis = glm::normalize(glm::cross(base, other));
    std::uniform_real_distribution<float> spin(0.f, 2.f * std::numbers::pi_v<float>);
    axis = glm::angleAxis(spin(rng), base) * axis;
    std::uniform_real_distribution<float> angle(-maxDegrees, maxDegrees);
    return glm::normalize(glm::angleAxis(glm::radians(angle(rng)), axis) * base);
}

}  // namespace

// Scales the angle of a unit quaternion's rotation by x about the same axis, so a quarter turn
// with x = 0.5 becomes 45 degrees. The shorter way is not chosen here: a negative w gives an angle
// above 180 degrees.
glm::quat Power(const glm::quat& q, double x) {
    const glm::vec3 v(q.x, q.y, q.z);
    const float s = glm::length(v);
    // With almost no vector part there is no usable axis to divide out, so the result is the
    // identity.
    if (s < 1e-9f) return {1.f, 0.f, 0.f, 0.f};
    const float angle = 2.f * std::atan2(s, q.w);
    return glm::angleAxis(angle * static_cast<float>(x), v / s);
}

// ---- punch

PunchTween::PunchTween(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& punch, float duration,
                       int vibrato, float elasticity)
    : TweenCore(false),
      _get(std::move(get)),
      _set(std::move(set)),
      _punch(punch),
      _duration(SafeDuration(duration)),
      _swings(Swings(_duration, vibrato)),
      _elasticity(std::clamp(elasticity, 0.f, 1.f)) {}

// Counts half waves, two for each out-and-back: vibrato 10 over 0.5 seconds gives 10. The minimum
// of 2 keeps one swing each way even for zero duration, and the cap is applied before the cast so
// that a huge product cannot overflow int.
int PunchTween::Swings(float duration, int vibrato) {
    const float n = std::round(2.f * static_cast<float>(std::max(vibrato, 0)) * duration);
    return std::max(2, static_cast<int>(std::min(n, 10000.f)));
}

// A sine whose height shrinks linearly to 0 at t = 1. With 2 swings, t = 0.25 gives 0.75, and t =
// 0.75 gives -0.25, which elasticity 0.5 reduces to -0.125.
float PunchTween::Shape(float t, int swings, float elasticity) {
    t = std::clamp(t, 0.f, 1.f);
    float v = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings) * t) * (1.f - t);
    if (v < 0.f) v *= elasticity;
    return v;
}

void PunchTween::Startup() {
    _start = _get ? _get() : glm::vec3(0.f);
}

void PunchTween::Render(int loop, double loopTime) {
    const float f = static_cast<float>(Fraction(loop, loopTime));
    if (_set) _set(_start + _punch * Shape(f, _swings, _elasticity));
}

// Drops the getter and setter along with whatever they captured. The shake, jump and rotation
// tweens do the same.
void PunchTween::ReleaseClosures() {
    TweenCore::ReleaseClosures();
    _get = nullptr;
    _set = nullptr;
}

// ---- shake

ShakeTween::ShakeTween(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration,
                       const glm::vec3& strength, int vibrato, float randomness, bool fadeOut)
    : TweenCore(false),
      _get(std::move(get)),
      _set(std::move(set)),
      _duration(SafeDuration(duration)),
      _strength(strength),
      _vibrato(std::max(vibrato, 0)),
      _randomness(std::clamp(randomness, 0.f, 180.f)),
      _fadeOut(fadeOut) {}

// Works out the whole path in advance, so that Render can show any moment, in any order, without
// drawing random numbers.
void ShakeTween::Startup() {
    _start = _get ? _get() : glm::vec3(0.f);
    const float wanted = std::round(static_cast<float>(_vibrato) * _duration);
    const int count = std::max(2, static_cast<int>(std::min(wanted, 10000.f)));
    // The generator starts from the tween's seed, so the same seed and settings give the same
    // path.
    std::mt19937 rng(seed);
    // The loop below leaves the last point at zero, which is what brings the shake back to its
    // start.
    _points.assign(static_cast<std::size_t>(count), glm::vec3(0.f));
    glm::vec3 dir = RandomDirection(rng);
    for (int i = 0; i + 1 < count; ++i) {
        // Starts from the opposite of the last direction, so with randomness 0 the shake swings
        // back and forth along one line.
        if (i > 0) dir = Deviate(-dir, _randomness, rng);
        // With 5 points the first four are scaled by 1, 0.75, 0.5 and 0.25.
        const float fade = _fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.f;
        _points[static_cast<std::size_t>(i)] = dir * _strength * fade;
    }
}

void ShakeTween::Render(int loop, double loopTime) {
    if (_points.empty()) return;
    const float f = std::clamp(static_cast<float>(Fraction(loop, loopTime)), 0.f, 1.f);
    const int count = static_cast<int>(_points.size());
    // Each point ends one segment of equal length, the first segment starting from zero offset.
    // With 4 points, f = 0.375 gives x = 1.5, halfway between the first and second points.
    const float x = f * static_cast<float>(count);
    // At f = 1, x equals the count; capping the index keeps it inside the list and makes u 1,
    // which lands on the final zero point.
    const int seg = std::min(static_cast<int>(x), count - 1);
    const float u = x - static_cast<float>(seg);
    const glm::vec3 a = seg == 0 ? glm::vec3(0.f) : _points[static_cast<std::size_t>(seg - 1)];
    const glm::vec3 b = _points[static_cast<std::size_t>(seg)];
    if (_set) _set(_start + glm::mix(a, b, u));
}

void ShakeTween::ReleaseClosures() {
    TweenCore::ReleaseClosures();
    _get = nullptr;
    _set = nullptr;
}

// ---- jump

JumpTween::JumpTween(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& end, float power,
                     int jumps, float duration)
    : TweenCore(false),
      _get(std::move(get)),
      _set(std::move(set)),
      _end(end),
      _power(power),
      _jumps(std::max(jumps, 1)),
      _duration(SafeDuration(duration)) {}

void JumpTween::Startup() {
    _start = _get ? _get() : glm::vec3(0.f);
    _change = _end - _start;
}

void JumpTween::Render(int loop, double loopTime) {
    const double f = Fraction(loop, loopTime);
    double steps = f;
    // Each finished loop adds one full change, so halfway through loop 2 the value is 2.5 changes
    // from the start.
    if (loopType == LoopType::Incremental) steps += loop;
    glm::vec3 p = _start + _change * static_cast<float>(steps);
    // The fraction within the current hop drives a parabola that is 0 at both ends and 1 in the
    // middle. With 2 jumps, f = 0.25 is the top of the first hop; at f = 1 the height is 0 again.
    const double hops = std::clamp(f, 0.0, 1.0) * _jumps;
    const double u = hops - std::floor(hops);
    p.y += _power * static_cast<float>(4.0 * u * (1.0 - u));
    if (_set) _set(p);
}

void JumpTween::ReleaseClosures() {
    TweenCore::ReleaseClosures();
    _get = nullptr;
    _set = nullptr;
}

// ---- rotation

RotationTween::RotationTween(Getter<glm::quat> get, Setter<glm::quat> set, const glm::vec3& euler,
                             RotateMode mode, float duration)
    : TweenCore(false),
      _get(std::move(get)),
      _set(std::move(set)),
      _euler(euler),
      _mode(mode),
      _duration(SafeDuration(duration)) {}

void RotationTween::Startup() {
    _start = _get ? _get() : glm::quat(1.f, 0.f, 0.f, 0.f);
    // Both this change and the start angles below are prepared whatever the mode, as Render uses
    // one or the other.
    _change = ValueOps<glm::quat>::Change(_start, Math::Euler(_euler));
    _startEuler = Math::EulerAngles(_start);
}

void RotationTween::Render(int loop, double loopTime) {
    double steps = Fraction(loop, loopTime);
    if (loopType == LoopType::Incremental) steps += loop;
    const float s = static_cast<float>(steps);
    glm::quat q;
    switch (_mode) {
        case RotateMode::Fast:
            q = ValueOps<glm::quat>::Eval(_start, _change, steps);
            break;
        case RotateMode::FastBeyond360:
            // Angles are blended as plain numbers, so going from 0 to 720 degrees passes 360 at
            // the halfway point. A quaternion target could not hold those extra turns.
            q = Math::Euler(_startEuler + (_euler - _startEuler) * s);
            break;
        case RotateMode::LocalAxisAdd:
            // Multiplying on the right turns about the object's own axes; the world mode below
            // multiplies on the left.
            q = glm::normalize(_start * Math::Euler(_euler * s));
            break;
        case RotateMode::WorldAxisAdd:
        default:
            q = glm::normalize(Math::Euler(_euler * s) * _start);
            break;
    }
    if (_set) _set(q);
}

void RotationTween::ReleaseClosures() {
    TweenCore::ReleaseClosures();
    _get = nullptr;
    _set = nullptr;
}

// ---- look-at

glm::quat LookRotationTowards(const glm::quat& current, const glm::vec3& from, const glm::vec3& point,
                              AxisConstraint axis, const glm::vec3& up) {
    glm::vec3 dir = point - from;
    // When both points practically coincide there is no direction to look in, so the present
    // rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return current;
    dir = glm::normalize(dir);
    glm::vec3 upAxis = glm::dot(up, up) > 1e-12f ? glm::normalize(up) : glm::vec3(0.f, 1.f, 0.f);
    // An up vector almost parallel to the view direction leaves the roll undefined, so the z axis
    // stands in for it.
    if (std::abs(glm::dot(dir, upAxis)) > 0.9999f) upAxis = glm::vec3(0.f, 0.f, 1.f);
    const glm::quat look = glm::quatLookAtLH(dir, upAxis);
    if (axis == AxisConstraint::None) return look;
    // Only the constrained angle is taken from the look rotation; the other two keep their present
    // values.
    glm::vec3 e = Math::EulerAngles(current);
    const glm::vec3 l = Math::EulerAngles(look);
    switch (axis) {
        case AxisConstraint::X:
            e.x = l.x;
            break;
        case AxisConstraint::Y:
            e.y = l.y;
            break;
        case AxisConstraint::Z:
            e.z = l.z;
            break;
        case AxisConstraint::None:
            break;
    }
    return Math::Euler(e);
}

}  // namespace Platform::Tweening::detail
