#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "CoreSdk/Idle/Scripts/Input/MovementHandler.h"

namespace Marvek::Idle {

class WalkerMovement;

// Turns the avatar's model toward its last move direction at the configured turning speed,
// while the handler is enabled and the avatar is not held.
class WalkerRotateModel : public Platform::Component, public IHandlerUser {
    PLATFORM_OBJECT(WalkerRotateModel, Platform::Component, IHandlerUser)

    static constexpr float kRotateRatioThreshold = 0.05f;

    WalkerRotateModel() { frameCalls(Platform::FrameCalls::Update); }

    Platform::Ref<WalkerMovement> _movement;
    Platform::Ref<Platform::Transform> _rotateModel;

    // Created on first use from the configuration's turning speed.
    ModifiedValue<float>& angularSpeedModifier();
    float angularSpeed = 0.f;
    const glm::quat& rotationDestination() const { return _rotationDestination; }
    bool initialized() const { return _initialized; }

    void SetHandler(MovementHandler* handler) override;
    // 1 or -1 as the destination lies right or left of the model, 0 when nearly ahead.
    float GetRotateRatio() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnMove(glm::vec3 input);

    std::unique_ptr<ModifiedValue<float>> _angularSpeedModifier;
    glm::quat _rotationDestination{1.f, 0.f, 0.f, 0.f};
    bool _initialized = false;
    Platform::Ref<MovementHandler> _handler;
};

}  // namespace Marvek::Idle
