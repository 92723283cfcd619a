#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"

#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"

namespace GameCore::Game::Scripts::Combat::Characters::Modules {

void DamageModule::DeclareBinds(Platform::BindTable<DamageModule>& t) {
    t.Add(&DamageModule::healthModule, "healthModule");
}

::Game::Characters::Core::Character* DamageModule::character() {
    HealthModule* health = healthModule.get();
    return health ? health->character() : nullptr;
}

bool DamageModule::CanApplyDamage() {
    HealthModule* health = healthModule.get();
    return health && !health->isDead();
}

void DamageModule::Awake() {
    // At the first activation (a pool's warm-up): the controller that takes the character in
    // battle subscribes to its hits, and the allies hunting it to its block, without allocating.
    onPreApplyDamage.Reserve(1, true);
    damageBlocker.onBlock.Reserve(2);
}

bool DamageModule::TryDamage(Combat::Damage& damage) {
    onTryToApplyDamage.Dispatch(&damage);
    HealthModule* health = healthModule.get();
    // Checked after the dispatch, so a listener that blocks the module or lowers damage.amount to
    // 0 still stops this hit.
    if (damageBlocker.isBlocked() || damage.amount <= 0.f || !health || health->isDead()) return false;
    ApplyDamage(damage);
    return true;
}

void DamageModule::ApplyDamage(Combat::Damage& damage) {
    onPreApplyDamage.Dispatch(&damage);
    // The amount is read after onPreApplyDamage, so a listener's change to it counts.
    if (HealthModule* health = healthModule.get()) health->Damage(damage.amount);
    onApplyDamage.Dispatch(&damage);
}

}  // namespace GameCore::Game::Scripts::Combat::Characters::Modules
