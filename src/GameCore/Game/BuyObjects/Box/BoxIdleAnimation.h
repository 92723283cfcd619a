#pragma once

#include <glm/vec3.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/Tweening/Sequence.h"

namespace Game::BuyObjects::Box {

// The waiting box's loop: after a cooldown it swells and wobbles, then shrinks back.
class BoxIdleAnimation : public Platform::Component {
    PLATFORM_OBJECT(BoxIdleAnimation, Platform::Component)

    BoxIdleAnimation() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    float _scaleDuration = 0.25f;
    glm::vec3 _rotationAxis{0.f, 0.f, 1.f};
    glm::vec3 _interactScale{1.2f};
    float _rotationAngle = 15.f;
    Platform::Tweening::Ease _rotationEase = Platform::Tweening::Ease::Linear;
    int _rotationLoops = 2;
    float _rotationLoopTime = 0.5f;
    float _cooldown = 2.f;

    bool playing() const;
    // Four local rotations of a quarter loop time each, `_rotationLoops` times.
    Platform::Tweening::Sequence Rotations();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Tweening::Sequence _idleTween;
};

}  // namespace Game::BuyObjects::Box
