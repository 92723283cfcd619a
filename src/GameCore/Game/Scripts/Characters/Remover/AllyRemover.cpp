/*
 * Picks an ally's farewell: the plain puff without a module or below 1 damage, otherwise the area
 * hit in its place.
 */
#include "GameCore/Game/Scripts/Characters/Remover/AllyRemover.h"

namespace Game::Characters::Core::Remover {

void AllyRemover::PlayParticle(const glm::vec3& point) {
    DamageOnRemoveModule* module = damageOnRemoveModule();
    if (!module || module->damageOnRemove.Value() < 1.f) {
        CharacterRemover::PlayParticle(point);
        return;
    }
    module->Damage(point);
}

}  // namespace Game::Characters::Core::Remover
