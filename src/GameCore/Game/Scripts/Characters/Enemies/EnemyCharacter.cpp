/*
 * Takes an enemy's id from its config and declares the binding of its suicide module.
 */
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacter.h"

#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacterConfig.h"
#include "GameCore/Game/Scripts/Characters/Enemies/SuicideModule.h"

namespace Game::Characters::Core::Enemies {

void EnemyCharacter::DeclareBinds(Platform::BindTable<EnemyCharacter>& t) {
    t.Add(&EnemyCharacter::suicideModule, "suicideModule");
}

std::string EnemyCharacter::id() const {
    // Without a config the base class supplies the id, so the call is valid before _config is set.
    return _config ? _config->id() : Character::id();
}

}  // namespace Game::Characters::Core::Enemies
