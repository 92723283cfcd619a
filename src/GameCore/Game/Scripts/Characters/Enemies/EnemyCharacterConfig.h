#pragma once

#include <string>

#include "GameCore/Game/Scripts/Characters/CharacterConfig.h"
// Complete, since the config names its template type.
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacter.h"

namespace Game::Characters::Core::Enemies {

// One enemy kind. `_id` is its pool key and the id waves queue; the battle reads only the id and
// the damage dealt to the tower at the lane end.
class EnemyCharacterConfig : public CharacterConfig<EnemyCharacter> {
    PLATFORM_OBJECT(EnemyCharacterConfig, CharacterConfig<EnemyCharacter>)

    std::string _id;
    int level = 0;
    float attackRange = 0.f;
    float moveSpeed = 0.f;
    float destinationDamage = 0.f;
    float health = 0.f;

    const std::string& id() const override { return _id; }
};

}  // namespace Game::Characters::Core::Enemies
