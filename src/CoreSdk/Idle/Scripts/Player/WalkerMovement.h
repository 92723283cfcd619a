#pragma once

#include <memory>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "CoreSdk/Idle/Scripts/Input/MovementHandler.h"
#include "CoreSdk/Idle/Scripts/Player/MovementConfiguration.h"
#include "CoreSdk/Idle/Scripts/Player/WalkerController.h"

namespace Marvek::Idle {

class WalkerRotateModel;

// The player avatar: its handler's moves become the walker's input. While `blocker` holds, the
// body is frozen in place and rotation with no velocity; released, only its height and rotation
// stay frozen.
class WalkerMovement : public Platform::Component,
                       public CoreSdk::Core::Modules::ILocalModule,
                       public IHandlerUser {
    PLATFORM_OBJECT(WalkerMovement, Platform::Component, CoreSdk::Core::Modules::ILocalModule, IHandlerUser)

    std::shared_ptr<const Game::Characters::Core::Movement::Data::MovementConfiguration> _configuration;
    Platform::Ref<Platform::Rigidbody> _rigidbody;
    Platform::Ref<WalkerController> _controller;
    Platform::Ref<WalkerRotateModel> _rotateModel;

    Core::Utilities::Blocker blocker;
    Core::Utilities::Blocker forceBlocker;

    MovementHandler* handler() const { return _handler.get(); }
    bool isMoving() const { return _isMoving; }
    float actualSpeed() const;
    // The walker's velocity without its part along the avatar parent's up.
    glm::vec3 GetVelocity() const;
    ModifiedValue<float>* speed();
    const Game::Characters::Core::Movement::Data::MovementConfiguration& configuration() const;

    void SetHandler(MovementHandler* handler) override;
    void ResetHandler();
    // Without a sender the avatar itself holds.
    void DisableHandle(const Platform::Object* sender = nullptr);
    void EnableHandle(const Platform::Object* sender = nullptr);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartMove();
    void StopMove();
    void Move(glm::vec3 input);
    void Freeze();
    void Release();

    Platform::Ref<MovementHandler> _handler;
    bool _isMoving = false;
};

}  // namespace Marvek::Idle
