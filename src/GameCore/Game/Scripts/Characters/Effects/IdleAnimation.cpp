/*
 * Computes the pose from the time and the rest pose saved in Start, so errors do not build up from
 * frame to frame and Start must run before Apply.
 */
#include "GameCore/Game/Scripts/Characters/Effects/IdleAnimation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Transform.h"
#include "Platform/Math/Random.h"
#include "Platform/Math/Rotation.h"

namespace Game::Characters::Core::Fx {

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
    const float b = bounceHeight * std::sin(t * bounceSpeed + _randomOffset);
    const float h = b + bounceHeight * std::sin(t * bounceSpeed * secondaryBounceFrequency) * 0.2f;
    Platform::Transform& tr = transform();
    tr.localPosition(_initialPosition + glm::vec3(0.f, 1.f, 0.f) * h);
    // At the default settings a bounce peak has b = 0.2: the tilt is -2, the width factor 1.02 and
    // the height factor 1 - 0.3 * 0.2 = 0.94.
    const glm::vec3 euler(0.f, swayAngle * std::sin(t * swaySpeed), std::clamp(-10.f * b, -5.f, 5.f));
    tr.localRotation(Platform::Math::Euler(euler));
    const float widen = 1.f + 0.1f * std::abs(b);
    tr.localScale({_initialScale.x * widen,
                   _initialScale.y * (1.f + std::clamp(-squashAmount * b, -0.5f, 0.3f)),
                   _initialScale.z * widen});
}

}  // namespace Game::Characters::Core::Fx
