#pragma once

#include <glm/gtc/quaternion.hpp>

#include "CoreSdk/Core/Utilities/Blocker.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "CoreSdk/Idle/Scripts/Input/CharacterMovement.h"
#include "Platform/Physics/CharacterController.h"

namespace Marvek::Idle {

// Walks a capsule character controller by its handler's input (along the camera's flattened
// axes with `_useCamera`) and turns `_rotationModel` toward the walking direction.
class CharacterControllerMovement : public CharacterMovement {
    PLATFORM_OBJECT(CharacterControllerMovement, CharacterMovement)

    static constexpr float kMovingVelocity = 0.15f;

    CharacterControllerMovement() { frameCalls(Platform::FrameCalls::Update); }

    Platform::Ref<Platform::CharacterController> _characterController;
    Platform::Ref<Platform::Transform> _rotationModel;
    ModifiedValue<float> _speed{4.f};
    ModifiedValue<float> _angularSpeed{10.f};
    bool _stopRotateOnStopMove = false;
    bool _useCamera = true;
    float _forceSpeed = 1.f;

    Core::Utilities::Blocker blocker;
    Core::Signals::TheSignal<glm::vec3> onMove;
    Core::Signals::TheSignal<> onStopMove;

    float currentSpeed() const override { return _speed.Value(); }
    float actualSpeed() const override { return _speed.Value(); }
    bool isMoving() const override;
    const glm::quat& rotationDestination() const { return _rotationDestination; }
    const glm::vec3& force() const { return _force; }

    // The world direction of an input: along the camera's flattened right and forward with
    // `_useCamera`, otherwise the input itself; at most length 1.
    glm::vec3 Direction(const glm::vec3& input);
    void Move(glm::vec3 input) override;
    void AddForce(const glm::vec3& f) { _force += f; }
    void DisableHandle(const Platform::Object& sender);
    void EnableHandle(const Platform::Object& sender);

protected:
    void Update() override;
    void OnStopMove() override { onStopMove.Dispatch(); }

private:
    glm::quat _rotationDestination{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _force{0.f};
};

}  // namespace Marvek::Idle
