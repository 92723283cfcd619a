/*
 * Creates the battle's modules as children of one "Battle" object and copies their delays, ranges
 * and speeds from the level data. It also arms fighter templates with an attack of one of two
 * kinds. Modules that need each other are linked here by reference, so the linked part is added
 * before the reference to it is set.
 */
#include "GameCore/Game/Loading/Levels/BattleBuilder.h"

#include "CoreSdk/AutoBattlers/Projectiles/Projectile.h"
#include "CoreSdk/AutoBattlers/Projectiles/ProjectileMover.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/Avoidance/AvoidanceModule.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyConfig.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyController.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesController.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyMovement.h"
#include "GameCore/Game/Scripts/Characters/Remover/AllyRemover.h"
#include "GameCore/Game/Scripts/Combat/Attacks/DelayedAttack.h"
#include "GameCore/Game/Scripts/Combat/Attacks/ProjectileAttack.h"
#include "GameCore/Game/Scripts/Combat/WarriorsFabric.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "Platform/Core/Engine.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using Platform::Ref;
using Platform::SceneObject;
namespace Chars = ::Game::Characters::Core;

// Puts each module on a child object of its own. With `paused` set, a pause user joins it on the
// same object. The module comes back by reference, so a caller can set a field in the same
// statement.
template <class T>
T& Module(SceneObject& parent, const char* name, bool paused) {
    SceneObject& o = SceneObject::CreateChild(parent, name);
    T& module = o.AddComponent<T>();
    if (paused) o.AddComponent<CoreSdk::Core::Pause::PauseUser>();
    return module;
}

}  // namespace

void BuildBattle(const LevelBuildContext& c) {
    const LevelData::BattleData& s = c.shopData().battle;
    SceneObject& battle = SceneObject::CreateChild(c.level, "Battle");

    Module<Chars::Ally::AllyController>(battle, "AllyController", true)._updateDelay = s.allyUpdateDelay;
    Module<Chars::Enemies::EnemiesController>(battle, "EnemiesController", true)._updateDelay =
        s.enemyUpdateDelay;
    Module<Chars::Enemies::EnemiesMover>(battle, "EnemiesMover", true);

    auto& allies = Module<Chars::Remover::AllyRemover>(battle, "AllyRemover", false);
    allies._removeDelay = s.allyRemover.removeDelay;
    allies._deActivateTime = s.allyRemover.deActivateTime;
    // The damage module shares the ally remover's object and is handed to it by reference. The
    // enemy remover below gets delays but no such module, so only the ally side has a damage
    // range.
    auto& onRemove = allies.sceneObject().AddComponent<Chars::Remover::DamageOnRemoveModule>();
    onRemove._damageRange = s.allyRemover.damageRange;
    allies._damageOnRemoveModule = Ref<Chars::Remover::DamageOnRemoveModule>(&onRemove);

    auto& enemies = Module<Chars::Remover::EnemyRemover>(battle, "EnemyRemover", false);
    enemies._removeDelay = s.enemyRemover.removeDelay;
    enemies._deActivateTime = s.enemyRemover.deActivateTime;

    auto& mover =
        Module<CoreSdk::AutoBattlers::Projectiles::ProjectileMover>(battle, "ProjectileMover", true);
    mover._speed = s.projectiles.speed;
    mover._yOffset = s.projectiles.yOffset;
    // An arch over the flight: height 0 at the start, 1 halfway and 0 at the end. The slopes 4, 0
    // and -4 are those of the parabola 4t(1 - t), so a quarter of the way along the curve gives
    // 0.75.
    mover._yOffsetCurve =
        Platform::Math::AnimationCurve({{0.f, 0.f, 4.f, 4.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, -4.f, -4.f}});

    Module<CoreSdk::Idle::Scripts::Entities::Movement::Avoidance::AvoidanceModule>(battle, "Avoidance", false)
        ._updateDelay = s.avoidanceDelay;
}

// The attack sits 1 up and 0.3 forward of the fighter's root. "projectile" is the one kind tested
// by name; another value of `kind` gives the delayed attack, which takes its area flag and angle
// from the data.
void AddAllyAttack(SceneObject& characterRoot, const LevelData::AttackData& attack) {
    SceneObject& o = SceneObject::CreateChild(characterRoot, "Attack");
    o.transform().localPosition({0.f, 1.f, 0.3f});
    if (attack.kind == "projectile") {
        auto& a = o.AddComponent<Scripts::Combat::Attacks::ProjectileAttack>();
        a._shotDelay = attack.shotDelay;
        a._completeDelay = attack.CompleteDelay();
        a._projectileParent = Ref<Platform::Transform>(&o.transform());
        SceneObject& projectile = SceneObject::CreateChild(o, "Projectile");
        a._projectile = Ref<CoreSdk::AutoBattlers::Projectiles::Projectile>(
            &projectile.AddComponent<CoreSdk::AutoBattlers::Projectiles::Projectile>());
        // The projectile is a template under the attack's own object, which is also set as the
        // projectile parent. It is switched off so that it does not show on the fighter as it
        // stands.
        projectile.SetActive(false);
    } else {
        auto& a = o.AddComponent<Scripts::Combat::Attacks::DelayedAttack>();
        a._applyDelay = attack.applyDelay;
        a._completeDelay = attack.CompleteDelay();
        a._aoeAttack = attack.aoe;
        a._angle = attack.angle;
    }
}

}  // namespace GameCore::Game::Loading::Levels
