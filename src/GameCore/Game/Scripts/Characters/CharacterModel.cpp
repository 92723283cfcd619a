/*
 * Holds the state of one fighting character in a few flags and calls the subclass hooks when they
 * change. Init ties Die to the health module; Update reaches OnUpdate only between attacks, while
 * alive and active. Attack raises its flag and blocks movement until the damage's onComplete
 * brings CompleteAttack. Retire and Restart let one object serve several characters in turn.
 */
#include "GameCore/Game/Scripts/Characters/CharacterModel.h"

#include "GameCore/Game/Scripts/Characters/AttackModule.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tweens.h"

namespace Game::Characters::Core {

CharacterModel::CharacterModel(Character& character) : _character(&character) {
    _active = true;
}

CharacterModel::CharacterModel(Platform::Object::Unnamed unnamed) : Platform::Object(unnamed) {}

CharacterModel::~CharacterModel() = default;

bool CharacterModel::Restart(Character& character) {
    // Comes first, so that a refusal leaves the model untouched.
    if (!Renew()) return false;
    _character = Platform::Ref<Character>(&character);
    _moveModel.reset();
    _isAttack = false;
    _isDead = false;
    _active = true;
    _initialized = false;
    return true;
}

void CharacterModel::Retire() {
    MarkDead();
    _moveModel.reset();
    _character = Platform::Ref<Character>();
}

void CharacterModel::Init() {
    // A second pass would subscribe Die again. Restart clears the flag, since the new character's
    // health needs its own subscription.
    if (_initialized) return;
    _initialized = true;
    if (Character* c = _character.get(); c && c->healthModule) {
        c->healthModule->onDie.Once(this, &CharacterModel::Die);
    }
    _isDead = false;
    OnInit();
}

void CharacterModel::Update() {
    if (!_isAttack && !_isDead && _active) OnUpdate();
}

void CharacterModel::Die() {
    _isDead = true;
    OnDie();
}

void CharacterModel::Attack(Character& target) {
    if (_isAttack) return;
    Character* self = _character.get();
    if (!self) return;
    _isAttack = true;
    namespace Tw = Platform::Tweening;
    Tw::Tweens::LookAt(self->transform(), target.transform().position(), 0.35f, Tw::AxisConstraint::Y);
    std::shared_ptr<GameCore::Game::Scripts::Combat::Damage> damage;
    if (self->attackModule) damage = self->attackModule->Attack(target);
    // The model itself is the blocker's key, so CompleteAttack must remove the same object.
    if (self->movement) self->movement->blocker().Add(*this);
    if (damage) damage->onComplete.Once(this, &CharacterModel::CompleteAttack);
    OnAttack(target);
}

void CharacterModel::CompleteAttack() {
    // The flag and the block are cleared before the hook, so OnCompleteAttack may start the next
    // attack without being turned away or losing its new block.
    _isAttack = false;
    if (Character* self = _character.get(); self && self->movement) self->movement->blocker().Remove(*this);
    OnCompleteAttack();
}

}  // namespace Game::Characters::Core
