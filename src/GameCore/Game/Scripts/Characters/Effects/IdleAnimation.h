#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"

namespace Game::Characters::Core::Fx {

// A procedural idle bob of the model: a bounce with a slower secondary wave, a sway, a tilt and
// a squash. Time is the engine's scaled game time since start, so paused game time pauses it.
class IdleAnimation : public Platform::Component {
    PLATFORM_OBJECT(IdleAnimation, Platform::Component)

    IdleAnimation() { frameCalls(Platform::FrameCalls::Update); }

    float bounceHeight = 0.2f;
    float bounceSpeed = 2.f;
    float squashAmount = 0.3f;
    float swayAngle = 5.f;
    float swaySpeed = 1.f;
    float randomMovementRadius = 0.05f;
    float secondaryBounceFrequency = 0.5f;

    float randomOffset() const { return _randomOffset; }
    void randomOffset(float value) { _randomOffset = value; }
    // The pose at time t.
    void Apply(float t);

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 _initialPosition{0.f};
    glm::vec3 _initialScale{1.f};
    float _randomOffset = 0.f;
};

}  // namespace Game::Characters::Core::Fx
