/*
 * Carries one hit from sender to target and lets a spent hit object serve again. Retire drops the
 * subscribers and marks the object dead; Reuse then renews it and resets its fields.
 */
#include "GameCore/Game/Scripts/Combat/Damage.h"

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "Platform/Core/BlockPool.h"

namespace GameCore::Game::Scripts::Combat {

Damage::Damage(float amountValue, Character* sender, Character& target)
    : Platform::Object(Platform::CurrentBlocks()), amount(amountValue), _sender(sender), _target(&target) {}

// The flags and signals are not copied, so the copy starts unapplied, uncompleted and without the
// other's subscribers.
Damage::Damage(const Damage& other)
    : Platform::Object(Platform::CurrentBlocks()),
      amount(other.amount),
      _sender(other._sender),
      _target(other._target) {}

Damage::Damage(const Damage& other, Character& target)
    : Platform::Object(Platform::CurrentBlocks()),
      amount(other.amount),
      _sender(other._sender),
      _target(&target) {}

void Damage::Apply() {
    applied = true;
    // A missing target or damageModule only skips the offer; onApply still follows.
    if (Character* t = _target.get(); t && t->damageModule) t->damageModule->TryDamage(*this);
    onApply.Dispatch();
}

void Damage::Complete() {
    completed = true;
    onComplete.Dispatch();
}

void Damage::Retire() {
    onApply.OffAll();
    onComplete.OffAll();
    MarkDead();
}

bool Damage::Reuse(float amountValue, Character* sender, Character& target) {
    // Comes before any write, so a refused hit keeps its old values.
    if (!Renew()) return false;
    amount = amountValue;
    applied = false;
    completed = false;
    _sender = Platform::Ref<Character>(sender);
    _target = Platform::Ref<Character>(&target);
    onApply.dispatchCount(0);
    onComplete.dispatchCount(0);
    return true;
}

bool Damage::Reuse(const Damage& other, Character& target) {
    // The null sender is a placeholder until the other hit's handle is copied below.
    if (!Reuse(other.amount, nullptr, target)) return false;
    _sender = other._sender;
    return true;
}

}  // namespace GameCore::Game::Scripts::Combat
