/*
 * Steps, wraps and eases scalars, vectors and angles. The angle functions reduce to the plain
 * ones: DeltaAngle gives the signed short way round, and the target becomes current plus that
 * offset. SmoothDamp keeps its only state in the caller's velocity, so successive steps must pass
 * the same variable.
 */
#include "Platform/Math/Math.h"

#include <algorithm>
#include <cmath>

namespace Platform::Math {

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 diff = target - current;
    const float dist = glm::length(diff);
    // The zero test matters for a negative maxDelta, where dist 0 would otherwise reach the
    // division.
    if (dist <= maxDelta || dist == 0.f) return target;
    return current + diff / dist * maxDelta;
}

float Repeat(float t, float length) {
    if (length == 0.f) return 0.f;
    // floor also wraps negatives: t = -30 with length 360 gives 330. The clamp absorbs rounding
    // just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // With length 3, t = 4 stays 4 after wrapping to 6 and folds back to 3 - |4 - 3| = 2.
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    if (d > 180.f) d -= 360.f;
    return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result is not wrapped: from 350 toward 10 the goal is 370.
    return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.f);
}

namespace {
// A smooth time of zero or less would divide by zero: it is treated as the smallest positive one.
constexpr float kMinSmoothTime = 1e-4f;

// Approximates exp(-x) without calling exp: x = 1 gives 1 / 2.715, about 0.368.
float DecayFactor(float omega, float deltaTime) {
    const float x = omega * deltaTime;
    return 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.f / smoothTime;
    const float e = DecayFactor(omega, deltaTime);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to the target limits the speed. An infinite maxSpeed leaves change as
    // it is.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Tests against the caller's target, since target may have been pulled closer above.
    if ((originalTarget > current) == (out > originalTarget)) {
        out = originalTarget;
        velocity = 0.f;
    }
    return out;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& targetIn, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.f / smoothTime;
    const float e = DecayFactor(omega, deltaTime);
    glm::vec3 change = current - targetIn;
    const float maxChange = maxSpeed * smoothTime;
    const float len = glm::length(change);
    // Scales the whole vector, so the direction is kept.
    if (len > maxChange) change *= maxChange / len;
    const glm::vec3 target = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    glm::vec3 out = target + (change + temp) * e;
    // Passing the target shows as the step ending on the far side of it.
    if (glm::dot(targetIn - current, out - targetIn) > 0.f) {
        out = targetIn;
        velocity = glm::vec3(0.f);
    }
    return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

}  // namespace Platform::Math
