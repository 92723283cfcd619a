/*
 * Drives one ally through picking a target, walking to it and striking, until its attacks are
 * spent or it dies. OnUpdate keeps the chase going, while the target's death and block signals
 * call ResetTarget, which looks for the next enemy at once. OnCompleteAttack counts the strikes
 * and kills the ally after the last one; OnDie cleans up and hands the model to its controller,
 * which retires it. One object may serve several characters in turn, so Retire and Reuse both
 * clear what the previous one left.
 */
#include "GameCore/Game/Scripts/Characters/Ally/AllyModel.h"

#include <glm/glm.hpp>

#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyController.h"
#include "GameCore/Game/Scripts/Characters/AttackModule.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/Remover/AllyRemover.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/ProvocationModule.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"

namespace Game::Characters::Core::Ally {

using GameCore::Game::Scripts::Combat::Characters::Modules::ProvocationModule;

AllyModel::AllyModel(Character& character) : CharacterModel(character) {
    Setup(character);
}

AllyModel::AllyModel(Platform::Object::Unnamed unnamed) : CharacterModel(unnamed) {}

AllyModel::~AllyModel() {
    DropSubscriptions();
}

void AllyModel::Setup(Character& character) {
    _controller = Platform::Ref<AllyController>(CoreSdk::Core::Modules::Get<AllyController>());
    _perfomedAttacks = 0;
    // Without an attack module the ally starts from 0 uses, and OnInit sends it away unless the
    // level's modifier raises that number.
    const int uses = character.attackModule ? character.attackModule->useAmount.Value() : 0;
    AllyController* c = _controller.get();
    GameCore::Game::Scripts::Items::ItemsController* items = c ? c->itemsController.get() : nullptr;
    // Fixed here for the ally's whole life: items or modifiers changed later do not alter it. Two
    // items with 3 and 2 uses give 5 before the level's modifier.
    _maxAttacks = items ? items->useAmountModifier.Calculate(uses) : uses;
}

bool AllyModel::Reuse(Character& character) {
    // Has to come first: on a refusal the method leaves before touching the target, the
    // subscriptions or the attack counts.
    if (!Restart(character)) return false;
    _haveTarget = false;
    _target = Platform::Ref<Character>();
    DropSubscriptions();
    Setup(character);
    return true;
}

void AllyModel::Retire() {
    _target = Platform::Ref<Character>();
    _haveTarget = false;
    DropSubscriptions();
    // With no controller, OnInit, OnUpdate, TrySetTarget and TryAttackTarget return early until
    // Setup fills it again.
    _controller = Platform::Ref<AllyController>();
    CharacterModel::Retire();
}

AllyController* AllyModel::controller() const {
    return _controller.get();
}

void AllyModel::OnInit() {
    AllyController* c = controller();
    if (!c) return;
    // Joins the list before the check below, because a death there can lead to Release, which
    // looks the model up in that list. The model must already be owned by a shared pointer.
    c->Add(shared_from_this());
    // An ally with nothing to strike with would stand on the field forever: it leaves at once.
    if (attacksLeft() < 1) {
        if (Character* self = character(); self && self->healthModule && !self->healthModule->isDead()) {
            self->healthModule->Die();
        }
    }
}

void AllyModel::OnUpdate() {
    AllyController* c = controller();
    if (!c) return;
    if (_haveTarget) {
        Character* t = _target.get();
        // ResetTarget may pick a new enemy right away, which is why the target is read again on
        // the next line.
        if (!t || !c->CanAttack(*t)) ResetTarget();
        t = _target.get();
        if (_haveTarget && t) {
            const std::shared_ptr<MoveModel>& move = moveModel();
            // The walk was started towards a fixed point, so the destination is renewed on each
            // update to follow a moving enemy.
            if (move && !move->ended()) move->destination(t->transform().position());
            // A target that walked off after the move had ended is followed again.
            if (!TryAttackTarget() && (!moveModel() || moveModel()->ended()) && !isAttack()) WalkToTarget();
            return;
        }
    }
    TrySetTarget();
}

void AllyModel::TrySetTarget() {
    if (isDead() || isAttack() || !active() || attacksLeft() < 1) return;
    AllyController* c = controller();
    Character* self = character();
    if (!c || !self) return;
    if (Character* t = c->TryGetTarget(*self)) SetTarget(t);
}

void AllyModel::SetTarget(Character* t) {
    if (!t) return;
    _haveTarget = true;
    // The same target only has its walk redirected; for a new one the old walk is stopped. Both
    // then go through WalkToTarget.
    if (t == _target.get()) {
        if (const std::shared_ptr<MoveModel>& move = moveModel())
            move->destination(t->transform().position());
    } else {
        _target = Platform::Ref<Character>(t);
        if (const std::shared_ptr<MoveModel>& move = moveModel()) move->Stop();
    }
    // Must precede the new subscriptions: otherwise the previous target's death or block would
    // still reset the current one.
    DropSubscriptions();
    if (t->healthModule) _dieCallback = t->healthModule->onDie.Once(this, &AllyModel::ResetTarget);
    if (t->damageModule)
        _blockCallback = t->damageModule->damageBlocker.onBlock.Once(this, &AllyModel::ResetTarget);
    WalkToTarget();
}

void AllyModel::WalkToTarget() {
    Character* self = character();
    Character* t = _target.get();
    if (!self || !t || !self->movement) return;
    // An ended walk is let go first, so that the mover can reuse it for this one.
    if (moveModel() && moveModel()->ended()) moveModel(nullptr);
    moveModel(self->movement->Move(t->transform().position()));
}

void AllyModel::ResetTarget() {
    // Cleared before the new search, so SetTarget treats whatever is found as new, even if it is
    // the same enemy.
    _target = Platform::Ref<Character>();
    _haveTarget = false;
    Marvek::Core::Signals::ABaseSignal<>::Drop(_dieCallback);
    TrySetTarget();
}

bool AllyModel::TryAttackTarget() {
    Character* t = _target.get();
    Character* self = character();
    AllyController* c = controller();
    if (!t || !self || !c || !c->CanAttack(*t)) return false;
    if (!self->healthModule || self->healthModule->isDead()) return false;
    const float range = self->attackModule ? self->attackModule->triggerAttackRange() : 0.f;
    const glm::vec3 d = t->transform().position() - self->transform().position();
    // Compares squares to spare a root: with a range of 2, an offset of (1, 0, 1) gives 2 against
    // 4 and strikes, while (2, 0, 1) gives 5 and fails. A distance equal to the range is close
    // enough.
    if (glm::dot(d, d) > range * range) return false;
    Attack(*t);
    return true;
}

void AllyModel::OnAttack(Character& target) {
    if (auto* provocation = target.sceneObject().GetComponentInChildren<ProvocationModule>(true)) {
        if (Character* self = character()) provocation->Provoke(*self);
    }
}

void AllyModel::OnCompleteAttack() {
    // The death below lets the controller drop this model: keep it to the end of the call.
    std::shared_ptr<AllyModel> keep = shared_from_this();
    ++_perfomedAttacks;
    // Strikes again at once if the target is still in reach; if not, OnUpdate takes up the chase
    // or finds another enemy.
    if (attacksLeft() > 0) {
        TryAttackTarget();
        return;
    }
    // Done before the death below, since OnDie empties the target and the provocation could no
    // longer be found through it.
    if (Character* t = _target.get()) {
        if (auto* provocation = t->sceneObject().GetComponentInChildren<ProvocationModule>(true))
            provocation->UnProvoke();
    }
    Character* self = character();
    if (self && self->healthModule && !self->healthModule->isDead()) self->healthModule->Die();
}

void AllyModel::OnDie() {
    // The controller holds the last reference: keep this model alive to the end of the call.
    std::shared_ptr<AllyModel> keep = shared_from_this();
    _target = Platform::Ref<Character>();
    _haveTarget = false;
    DropSubscriptions();
    Character* self = character();
    if (self) {
        if (auto* remover = CoreSdk::Core::Modules::Get<Remover::AllyRemover>()) remover->Remove(*self);
    }
    if (const std::shared_ptr<MoveModel>& move = moveModel(); move && !move->ended()) move->Stop();
    // Comes last because Release retires the model, after which its character, walk and controller
    // are no longer there to clean up with.
    if (AllyController* c = controller()) c->Release(*this);
}

void AllyModel::DropSubscriptions() {
    // Dropped rather than only unsubscribed: kept by the target's signal, a subscription would
    // otherwise hold this model's token and keep the model from reuse.
    Marvek::Core::Signals::ABaseSignal<>::Drop(_dieCallback);
    Marvek::Core::Signals::ABaseSignal<>::Drop(_blockCallback);
}

}  // namespace Game::Characters::Core::Ally
