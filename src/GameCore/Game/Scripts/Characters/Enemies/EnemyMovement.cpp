/*
 * Supplies enemy movement with the scene's EnemiesMover, looked up again at each call rather than
 * stored.
 */
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyMovement.h"

#include "CoreSdk/Core/Modules/Modules.h"

namespace Game::Characters::Core::Enemies {

CharacterMovement::IEntitiesMover* EnemyMovement::movement() const {
    return CoreSdk::Core::Modules::Get<EnemiesMover>();
}

}  // namespace Game::Characters::Core::Enemies
