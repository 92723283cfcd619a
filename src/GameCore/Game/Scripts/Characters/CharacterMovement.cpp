#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"

namespace Game::Characters::Core {

CharacterMovement::CharacterMovement() {}

CharacterMovement::~CharacterMovement() {
    DropCallbacks();
}

CharacterMovement::EntityMovementConfig CharacterMovement::movementConfig() const {
    return EntityMovementConfig(_speed.Value(), _angularSpeed, _stopDistance);
}

void CharacterMovement::PrefetchMove() const {
    // The step's reads (the mover fetches the transform it walks): these fields, the blocker's
    // senders, the speed's start value, modifiers and limit.
    __builtin_prefetch(&_moveTarget);
    __builtin_prefetch(&_blocker.blockObjects());
    __builtin_prefetch(_moveTarget.token().get());
    __builtin_prefetch(&_speed.StartValue);
    __builtin_prefetch(&_speed.limitModule());
}

CharacterMovement::IEntitiesMover* CharacterMovement::movement() const {
    return CoreSdk::Core::Modules::Get<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>();
}

// Clearing the list after switching off means that a later call, from Move or the destructor,
// finds nothing left to detach.
void CharacterMovement::DropCallbacks() {
    for (auto& c : _callbacks) {
        if (c) c->Off();
    }
    _callbacks.clear();
}

std::shared_ptr<CharacterMovement::MoveModel> CharacterMovement::Move(const glm::vec3& destination,
                                                                      IEntitiesMover::ReachCallback onReach) {
    DropCallbacks();
    onStartMove.Dispatch();
    IEntitiesMover* mover = movement();
    if (!mover) return nullptr;
    // An ended walk goes back first, so that this one can be it (nothing reads it meanwhile).
    if (_currentModel && _currentModel->ended()) mover->Recycle(std::exchange(_currentModel, nullptr));
    std::shared_ptr<MoveModel> model = mover->Move(*this, destination, std::move(onReach));
    onMove.Dispatch(model.get());
    _callbacks.push_back(model->onEnd.Once(this, &CharacterMovement::OnModelEnd));
    std::shared_ptr<MoveModel> previous = std::exchange(_currentModel, model);
    if (previous && previous != model) mover->Recycle(std::move(previous));
    return model;
}

void CharacterMovement::OnModelEnd() {
    onStopMove.Dispatch();
}

void CharacterMovement::OnBlock() {
    _actualSpeed = 0.f;
    onStartMove.Dispatch();
}

void CharacterMovement::OnUnblock() {
    onStartMove.Dispatch();
}

void CharacterMovement::Awake() {
    // At the first activation (a pool's warm-up) rather than in the frame of a first attack.
    _blocker.Reserve(kReservedBlockers);
    _callbacks.reserve(1);  // a walk's end, dropped before the next walk
}

void CharacterMovement::OnEnable() {
    _blocker.onBlock.On(this, &CharacterMovement::OnBlock);
    _blocker.onUnblock.On(this, &CharacterMovement::OnUnblock);
}

// Both handlers are detached before ClearAll, so an unblock raised by the clearing does not
// dispatch onStartMove.
void CharacterMovement::OnDisable() {
    _blocker.onBlock.Off(this, &CharacterMovement::OnBlock);
    _blocker.onUnblock.Off(this, &CharacterMovement::OnUnblock);
    _blocker.ClearAll();
}

}  // namespace Game::Characters::Core
