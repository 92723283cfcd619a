/*
 * Passes a death request on to the bound health module.
 */
#include "GameCore/Game/Scripts/Characters/DieModule.h"

#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"

namespace Game::Characters::Core {

void DieModule::DeclareBinds(Platform::BindTable<DieModule>& t) {
    t.Add(&DieModule::healthModule, "healthModule");
}

void DieModule::Die() {
    auto* health = healthModule.get();
    // With no module bound, or on a repeated call, nothing happens.
    if (health && !health->isDead()) health->Die();
}

}  // namespace Game::Characters::Core
