/*
 * Deals one area hit around a point: plays the particle, collects the targets in range from the
 * ally controller's grid and sends each a separate Damage in the tower's name. Without a
 * controller only the particle plays.
 */
#include "GameCore/Game/Scripts/Characters/Remover/DamageOnRemoveModule.h"

#include "CoreSdk/Core/Pool/ParticlePool.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyController.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"

namespace Game::Characters::Core::Remover {

DamageOnRemoveModule::DamageOnRemoveModule() {
    frameCalls(Platform::FrameCalls::None);
}

void DamageOnRemoveModule::DeclareBinds(Platform::BindTable<DamageOnRemoveModule>& t) {
    t.Add(&DamageOnRemoveModule::tower, "tower");
    t.Add(&DamageOnRemoveModule::controller, "controller");
}

void DamageOnRemoveModule::Damage(const glm::vec3& point) {
    if (auto* particle = _damageRemoveParticle.get()) particle->Play(point);
    Ally::AllyController* allies = controller.get();
    if (!allies) return;
    // A buffer of its own: a kill here may lead to another removal and another area hit.
    std::vector<Platform::Ref<Character>> hit;
    // Takes over the kept buffer's memory; a nested call finds _hit empty and fills its own.
    hit.swap(_hit);
    allies->targetGrid.GetInRange(_damageRange, point, hit);
    Character* sender = tower.get();
    const float amount = damageOnRemove.Value();
    for (const Platform::Ref<Character>& e : hit) {
        Character* enemy = e.get();
        // An earlier hit in this loop may have removed a later target, so each one is checked at
        // its turn.
        if (!enemy || !enemy->damageModule) continue;
        GameCore::Game::Scripts::Combat::Damage d(amount, sender, *enemy);
        enemy->damageModule->TryDamage(d);
    }
    hit.clear();
    // Keeps the larger buffer: if a nested call left room for 16 and this one has 8, the 16 stay.
    if (_hit.capacity() < hit.capacity()) _hit.swap(hit);
}

}  // namespace Game::Characters::Core::Remover
