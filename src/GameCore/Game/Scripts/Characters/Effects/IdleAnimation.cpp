#include "GameCore/Game/Scripts/Characters/Effects/IdleAnimation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Transform.h"
#include "Platform/Math/Random.h"
#include "Platform/Math/Rotation.h"

namespace Game::Characters::Core::Fx {

namespace {

// The sway and the secondary wave have no per-character offset: every character of one kind
// reads the same numbers in a frame, so the last few results are kept by their argument's bits.
template <typename T, T (*Compute)(float)>
T Shared(float x) {
    struct Entry {
        std::uint32_t bits = 0;
        T value{};
        bool set = false;
    };
    static std::array<Entry, 8> entries;
    const auto bits = std::bit_cast<std::uint32_t>(x);
    Entry& entry = entries[(bits ^ (bits >> 11) ^ (bits >> 22)) & 7u];
    if (!entry.set || entry.bits != bits) entry = {bits, Compute(x), true};
    return entry.value;
}

float Sin(float x) {
    return std::sin(x);
}

}  // namespace

void IdleAnimation::Start() {
    _initialPosition = transform().localPosition();
    _initialScale = transform().localScale();
    // A random phase over one full sine period keeps models from bouncing in step; it shifts the
    // main bounce, not the secondary wave or the sway.
    _randomOffset = Platform::Math::Random::Range(0.f, glm::two_pi<float>());
}

void IdleAnimation::Update() {
    Apply(static_cast<float>(Platform::Time::time()));
}

void IdleAnimation::Apply(float t) {
    // The characters of one kind ask one after the other for the same time and waves: the last
    // answer is kept whole, before the lookups by argument.
    struct Last {
        std::array<std::uint32_t, 5> key{};
        bool set = false;
        float secondary = 0.f;
        Platform::Math::YawTurn sway;
    };
    static Last last;
    const std::array<std::uint32_t, 5> key{
        std::bit_cast<std::uint32_t>(t), std::bit_cast<std::uint32_t>(bounceSpeed),
        std::bit_cast<std::uint32_t>(secondaryBounceFrequency), std::bit_cast<std::uint32_t>(swaySpeed),
        std::bit_cast<std::uint32_t>(swayAngle)};
    if (!last.set || last.key != key) {
        last = {key, true, Shared<float, Sin>(t * bounceSpeed * secondaryBounceFrequency),
                Shared<Platform::Math::YawTurn, Platform::Math::YawFactor>(
                    swayAngle * Shared<float, Sin>(t * swaySpeed))};
    }
    const float b = bounceHeight * std::sin(t * bounceSpeed + _randomOffset);
    const float h = b + bounceHeight * last.secondary * 0.2f;
    const float widen = 1.f + 0.1f * std::abs(b);
    transform().SetLocalPlacement(
        _initialPosition + glm::vec3(0.f, 1.f, 0.f) * h,
        Platform::Math::EulerYawRoll(last.sway, std::clamp(-10.f * b, -5.f, 5.f)),
        {_initialScale.x * widen, _initialScale.y * (1.f + std::clamp(-squashAmount * b, -0.5f, 0.3f)),
         _initialScale.z * widen});
}

}  // namespace Game::Characters::Core::Fx
