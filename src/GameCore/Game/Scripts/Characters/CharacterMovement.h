#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/IEntitiesMover.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/IMoveEntity.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/MoveModel.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Prefetch.h"
#include "Platform/Core/Transform.h"

namespace Game::Characters::Core {

// The character's adapter to the shared mover. Subclasses may walk with another mover
// (`movement()`); they stay keyed as CharacterMovement in the local container.
// On cache-line boundaries, so that what the frame reads of it falls on few lines: the walking
// speed effect reads the first two, a walker's step the second, the third (its blocker's
// senders) and the one of its speed's value.
class alignas(64) CharacterMovement : public Platform::Component,
                                      public CoreSdk::Core::Modules::ILocalModule,
                                      public CoreSdk::Idle::Scripts::Entities::Movement::IMoveEntity {
    PLATFORM_OBJECT(CharacterMovement, Platform::Component, CoreSdk::Core::Modules::ILocalModule,
                    CoreSdk::Idle::Scripts::Entities::Movement::IMoveEntity)

    using MoveModel = CoreSdk::Idle::Scripts::Entities::Movement::MoveModel;
    using IEntitiesMover = CoreSdk::Idle::Scripts::Entities::Movement::IEntitiesMover;
    using EntityMovementConfig = CoreSdk::Idle::Scripts::Entities::Movement::EntityMovementConfig;

    CharacterMovement();
    ~CharacterMovement() override;

private:
    // What a walker's step and the walking speed effect read every frame, together and ahead of
    // the signals: on the line after the base's (of the current move only its address).
    float _actualSpeed = 0.f;

public:
    // Editor data.
    float _angularSpeed = 0.f;
    float _stopDistance = 0.1f;
    Platform::Ref<Platform::Transform> _moveTarget;

private:
    std::shared_ptr<MoveModel> _currentModel;
    Marvek::Core::Utilities::Blocker _blocker;

public:
    ModifiedValue<float> _speed{0.f};

    Platform::Transform* moveTarget() const override { return _moveTarget.get(); }
    Marvek::Core::Utilities::Blocker& blocker() override { return _blocker; }
    ModifiedValue<float>& speed() override { return _speed; }
    float actualSpeed() const override { return _actualSpeed; }
    void actualSpeed(float value) override { _actualSpeed = value; }
    EntityMovementConfig movementConfig() const override;
    void PrefetchMove() const override;
    // Asks for what the walking speed effect reads of `m` (a hint; `m` may be gone or null): its
    // table of calls, and the line after the base's.
    static void PrefetchSpeed(const CharacterMovement* m) {
        Platform::PrefetchBytes(m, 0, 1);
        Platform::PrefetchBytes(m, sizeof(Platform::Component), sizeof(Platform::Component) + 64);
    }

    // The mover that walks this character: the level's EntitiesMovement.
    virtual IEntitiesMover* movement() const;

    // Starts a move; replacing a running move dispatches onStartMove but not onStopMove.
    std::shared_ptr<MoveModel> Move(const glm::vec3& destination, IEntitiesMover::ReachCallback onReach = {});
    const std::shared_ptr<MoveModel>& currentModel() const { return _currentModel; }

    Marvek::Core::Signals::TheSignal<> onStartMove;
    Marvek::Core::Signals::TheSignal<MoveModel*> onMove;
    Marvek::Core::Signals::TheSignal<> onStopMove;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Who holds a fighter still at once as a rule: its own attack and an attacker's provocation.
    static constexpr std::size_t kReservedBlockers = 2;

    void OnBlock();
    void OnUnblock();
    void OnModelEnd();
    void DropCallbacks();

    std::vector<std::shared_ptr<Marvek::Core::Signals::ASignal<>::Callback>> _callbacks;
};

}  // namespace Game::Characters::Core
