/*
 * Ties a character's references to the named parts of its template and gives the default pool key.
 */
#include "GameCore/Game/Scripts/Characters/Character.h"

#include "GameCore/Game/Scripts/Characters/AttackModule.h"
#include "GameCore/Game/Scripts/Characters/CharacterContainer.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/DieModule.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "Platform/Core/SceneObject.h"

namespace Game::Characters::Core {

void Character::DeclareBinds(Platform::BindTable<Character>& t) {
    // A template carries only the parts its kind uses: the tower does not move or attack, a
    // worker does not fight.
    t.AddOptional(&Character::movement, "movement");
    // A part left out keeps its reference empty, so callers test it before use, as AllyModel does
    // with movement and attackModule.
    t.AddOptional(&Character::container, "container");
    t.AddOptional(&Character::attackModule, "attackModule");
    t.AddOptional(&Character::initModule, "initModule");
    t.AddOptional(&Character::dieModule, "dieModule");
    t.AddOptional(&Character::damageModule, "damageModule");
    t.AddOptional(&Character::healthModule, "healthModule");
    // The one bind that is not optional: a template needs its own module container.
    t.Add(&Character::modules, "modules");
}

// Follows the scene object's name, so renaming the object changes the key.
std::string Character::id() const {
    return sceneObject().name();
}

}  // namespace Game::Characters::Core
