/*
 * Drives an enemy from spawn to removal. OnInit registers the model with the controller, puts its
 * character on the lane and starts the walk to the lane's end point; arrival leads to OnReachEnd,
 * which kills the character and then the model. OnDie hands over to Kill, which undoes what OnInit
 * set up and passes the character to the remover.
 */
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyModel.h"

#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesController.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacter.h"
#include "GameCore/Game/Scripts/Characters/Enemies/SuicideModule.h"
#include "GameCore/Game/Scripts/Characters/Remover/AllyRemover.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Field/RowTeam.h"
#include "Platform/Core/Transform.h"

namespace Game::Characters::Core::Enemies {

EnemyModel::EnemyModel(Character& character, RowTeam& row) : CharacterModel(character), _row(&row) {
    _controller = Platform::Ref<EnemiesController>(CoreSdk::Core::Modules::Get<EnemiesController>());
}

void EnemyModel::OnInit() {
    // shared_from_this needs a shared_ptr that already owns the model, so this cannot move into
    // the constructor.
    if (EnemiesController* c = controller()) c->Add(shared_from_this());
    Character* self = character();
    RowTeam* lane = row();
    if (!self || !lane) return;
    lane->Add(*self);
    Platform::Transform* end = lane->endPoint();
    if (!end || !self->movement) return;
    std::shared_ptr<MoveModel> move = self->movement->Move(end->position());
    moveModel(move);
    if (move) move->onReachDestination.Once(this, &EnemyModel::OnReachEnd);
}

void EnemyModel::OnReachEnd() {
    // Die may lead to Kill, which drops the controller's reference, so this one keeps the model
    // valid until the call returns.
    std::shared_ptr<EnemyModel> keep = shared_from_this();
    Character* self = character();
    if (!self || isDead()) return;
    // The death at the lane end reaches every other listener, not this model: no hit killed it.
    if (self->healthModule) self->healthModule->onDie.Off(this, &CharacterModel::Die);
    auto* enemy = dynamic_cast<EnemyCharacter*>(self);
    // Only the suicide module hits the tower; an enemy without one just has its health ended,
    // unless it is already dead.
    if (SuicideModule* suicide = enemy ? enemy->suicideModule.get() : nullptr) {
        suicide->Suicide();
    } else if (self->healthModule && !self->healthModule->isDead()) {
        self->healthModule->Die();
    }
    Die();
}

void EnemyModel::OnDie() {
    Kill();
}

void EnemyModel::Kill() {
    if (_killed) return;
    // Set before any of the calls below, so a death reported again from within them returns at
    // once.
    _killed = true;
    // The controller holds the last reference: keep this model alive to the end of the call.
    std::shared_ptr<EnemyModel> keep = shared_from_this();
    Character* self = character();
    if (RowTeam* lane = row(); lane && self) lane->Remove(*self);
    if (const std::shared_ptr<MoveModel>& move = moveModel(); move && !move->ended()) move->Stop();
    if (self) {
        if (auto* remover = CoreSdk::Core::Modules::Get<Remover::EnemyRemover>()) remover->Remove(*self);
    }
    if (EnemiesController* c = controller()) c->Remove(*this);
}

}  // namespace Game::Characters::Core::Enemies
