/*
 * Keeps a running total of the damage the tower takes and deals it to the tower's health again
 * after a restart. While the tower is active, OnApplyDamage hears the damage module's signal and
 * raises the total through damage(), which makes the store on first use. OnAfterStart reads the
 * total back and hands it to the health module.
 */
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Combat::Tower {

PlayerTower::PlayerTower() {
    frameCalls(Platform::FrameCalls::None);
}

PlayerTower::~PlayerTower() = default;

void PlayerTower::DeclareBinds(Platform::BindTable<PlayerTower>& t) {
    t.Add(&PlayerTower::level, "level");
}

void PlayerTower::Start() {
    auto* model = sceneObject().GetComponent<CoreSdk::Core::Api::MonoCallbackModel>();
    if (!model) model = &sceneObject().AddComponent<CoreSdk::Core::Api::MonoCallbackModel>();
    model->Init();
}

Marvek::Core::Saves::TheSaveProperty<float>& PlayerTower::damage() {
    // The path is fixed on the first call, so `level` has to be bound by then; a level bound later
    // does not move the store.
    if (!_damage) {
        // Without a level (a tower outside a level) the damage lives in memory only.
        const std::string levelId = level ? level->id() : std::string();
        const std::string path =
            levelId.empty() ? std::string()
                            : Marvek::Core::Utilities::SavePaths::GetLevelFile(levelId, "TowerDamage");
        _damage = std::make_unique<Marvek::Core::Saves::TheSaveProperty<float>>("Damage", path, 0.f);
    }
    return *_damage;
}

void PlayerTower::Damage() {
    if (!damageModule) return;
    Combat::Damage hit(10.f, this, *this);
    damageModule->TryDamage(hit);
}

void PlayerTower::OnAwake() {}

void PlayerTower::OnAfterStart() {
    // Goes straight to the health module, past the damage module whose signal feeds the total.
    if (healthModule) healthModule->Damage(damage().value());
}

void PlayerTower::OnActivate() {
    // The flag keeps a repeated activation from subscribing twice, which would count a hit of 10
    // as 20.
    if (_listening || !damageModule) return;
    _listening = true;
    damageModule->onApplyDamage.On(this, &PlayerTower::OnApplyDamage);
}

void PlayerTower::OnDeactivate() {
    if (!_listening) return;
    _listening = false;
    if (damageModule) damageModule->onApplyDamage.Off(this, &PlayerTower::OnApplyDamage);
}

void PlayerTower::OnApplyDamage(Combat::Damage* hit) {
    if (!hit) return;
    // An endless hit (a divide-by-0 modifier) saturates the sum, which the store would refuse.
    const float sum = damage().value() + hit->amount;
    // Has to come before std::min, which would return a NaN first argument unchanged and so pass
    // it to the store.
    if (std::isnan(sum)) return;
    damage().value(std::min(sum, std::numeric_limits<float>::max()));
}

}  // namespace GameCore::Game::Scripts::Combat::Tower
