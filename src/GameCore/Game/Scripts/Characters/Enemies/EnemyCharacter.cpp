#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacter.h"

#include "GameCore/Game/Scripts/Characters/Enemies/SuicideModule.h"

namespace Game::Characters::Core::Enemies {

void EnemyCharacter::DeclareBinds(Platform::BindTable<EnemyCharacter>& t) {
    t.Add(&EnemyCharacter::suicideModule, "suicideModule");
}

}  // namespace Game::Characters::Core::Enemies
