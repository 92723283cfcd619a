/*
 * Turns a movement's start and stop signals into a swap between two effects. The _started mark
 * lets through only real changes of state, and either effect may be absent.
 */
#include "GameCore/Game/Scripts/Characters/Effects/CharacterMovementEffect.h"

namespace Game::Characters::Core::Effects {

void CharacterMovementEffect::OnEnable() {
    if (auto* idle = _idleEffect.get()) idle->Play();
    if (auto* m = movement.get()) {
        m->onStartMove.On(this, &CharacterMovementEffect::OnStartMove);
        m->onStopMove.On(this, &CharacterMovementEffect::OnStopMove);
        // Remembered so that OnDisable detaches from this same object even if movement is bound to
        // another one meanwhile.
        _subscribed = movement;
    }
}

void CharacterMovementEffect::OnDisable() {
    if (auto* m = _subscribed.get()) {
        m->onStartMove.Off(this, &CharacterMovementEffect::OnStartMove);
        m->onStopMove.Off(this, &CharacterMovementEffect::OnStopMove);
    }
    _subscribed = nullptr;
}

void CharacterMovementEffect::OnStartMove() {
    // A walk that replaces another signals a start again; without this check the walking effect
    // would be played anew.
    if (_started) return;
    _started = true;
    if (auto* idle = _idleEffect.get()) idle->Stop();
    if (auto* move = _moveEffect.get()) move->Play();
}

void CharacterMovementEffect::OnStopMove() {
    if (!_started) return;
    _started = false;
    if (auto* move = _moveEffect.get()) move->Stop();
    if (auto* idle = _idleEffect.get()) idle->Play();
}

}  // namespace Game::Characters::Core::Effects
