/*
 * Carries out an enemy's last act: plays the effect, builds a hit on the player's tower, tries to
 * deal it and then ends the enemy's health. Each reference is checked separately, so a missing
 * effect or tower does not keep the enemy alive.
 */
#include "GameCore/Game/Scripts/Characters/Enemies/SuicideModule.h"

#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacter.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacterConfig.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"

namespace Game::Characters::Core::Enemies {

SuicideModule::SuicideModule() {
    frameCalls(Platform::FrameCalls::None);
}

void SuicideModule::DeclareBinds(Platform::BindTable<SuicideModule>& t) {
    t.Add(&SuicideModule::character, "character");
}

std::shared_ptr<GameCore::Game::Scripts::Combat::Damage> SuicideModule::Suicide() {
    if (auto* effect = _effect.get()) effect->Play();
    EnemyCharacter* enemy = character.get();
    std::shared_ptr<GameCore::Game::Scripts::Combat::Damage> hit;
    auto* tower = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Combat::Tower::PlayerTower>();
    if (tower) {
        // Without an enemy or its config the hit is still built, with an amount of 0.
        const float amount = enemy && enemy->config() ? enemy->config()->destinationDamage : 0.f;
        hit = std::make_shared<GameCore::Game::Scripts::Combat::Damage>(amount, enemy, *tower);
        // A tower with no damage module takes nothing, but the caller still gets the hit back.
        if (tower->damageModule) tower->damageModule->TryDamage(*hit);
    }
    if (enemy && enemy->healthModule) enemy->healthModule->Die();
    return hit;
}

}  // namespace Game::Characters::Core::Enemies
