#pragma once

#include <glm/glm.hpp>

#include <limits>

namespace Platform::Math {

inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// The smallest normal float: Approximately's tolerance near zero is a few of these.
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.f, 1.f);
}

// t is clamped to [0, 1]; the Unclamped forms extrapolate.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline glm::vec2 LerpUnclamped(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * t;
}
inline glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}
inline glm::vec4 LerpUnclamped(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
inline glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
inline glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.f;
}

// Steps current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// t wrapped into [0, length).
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);
// The shortest turn in degrees from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
// Like MoveTowards, for angles in degrees; takes the short way round and stops at target.
float MoveTowardsAngle(float current, float target, float maxDelta);

// Equal up to float rounding, relative to the magnitudes involved.
bool Approximately(float a, float b);

// Critically damped easing of current toward target, reaching it in about smoothTime seconds.
// velocity carries the rate between calls (start it at 0). The result never passes the target;
// a step that would pass it lands on it and zeroes the velocity. maxSpeed bounds the rate.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                            float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}
// SmoothDamp for angles in degrees, taking the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);
inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float deltaTime) {
    return SmoothDampAngle(current, target, velocity, smoothTime, Infinity, deltaTime);
}

}  // namespace Platform::Math
