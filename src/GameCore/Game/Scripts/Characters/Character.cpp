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
    t.Add(&Character::movement, "movement");
    t.Add(&Character::container, "container");
    t.Add(&Character::attackModule, "attackModule");
    t.Add(&Character::initModule, "initModule");
    t.Add(&Character::dieModule, "dieModule");
    t.Add(&Character::damageModule, "damageModule");
    t.Add(&Character::healthModule, "healthModule");
    t.Add(&Character::modules, "modules");
}

std::string Character::id() const {
    return sceneObject().name();
}

}  // namespace Game::Characters::Core
