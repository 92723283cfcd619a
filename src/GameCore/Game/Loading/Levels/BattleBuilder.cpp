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
#include "Platform/Json/Fields.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using Platform::Ref;
using Platform::SceneObject;
namespace Chars = ::Game::Characters::Core;

using Platform::Json::Value;

const nlohmann::json& Sub(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    return j.is_object() && j.contains(key) ? j.at(key) : empty;
}

template <class T>
T& Module(SceneObject& parent, const char* name, bool paused) {
    SceneObject& o = SceneObject::CreateChild(parent, name);
    T& module = o.AddComponent<T>();
    if (paused) o.AddComponent<CoreSdk::Core::Pause::PauseUser>();
    return module;
}

}  // namespace

void BuildBattle(const LevelBuildContext& c) {
    const nlohmann::json& s = c.Section("battle");
    SceneObject& battle = SceneObject::CreateChild(c.level, "Battle");

    Module<Chars::Ally::AllyController>(battle, "AllyController", true)._updateDelay =
        Value(s, "allyUpdateDelay", 0.1f);
    Module<Chars::Enemies::EnemiesController>(battle, "EnemiesController", true)._updateDelay =
        Value(s, "enemyUpdateDelay", 0.1f);
    Module<Chars::Enemies::EnemiesMover>(battle, "EnemiesMover", true);

    const nlohmann::json& allyRemover = Sub(s, "allyRemover");
    auto& allies = Module<Chars::Remover::AllyRemover>(battle, "AllyRemover", false);
    allies._removeDelay = Value(allyRemover, "removeDelay", 0.2f);
    allies._deActivateTime = Value(allyRemover, "deActivateTime", 0.3f);
    auto& onRemove = allies.sceneObject().AddComponent<Chars::Remover::DamageOnRemoveModule>();
    onRemove._damageRange = Value(allyRemover, "damageRange", 2.f);
    allies._damageOnRemoveModule = Ref<Chars::Remover::DamageOnRemoveModule>(&onRemove);

    const nlohmann::json& enemyRemover = Sub(s, "enemyRemover");
    auto& enemies = Module<Chars::Remover::EnemyRemover>(battle, "EnemyRemover", false);
    enemies._removeDelay = Value(enemyRemover, "removeDelay", 0.2f);
    enemies._deActivateTime = Value(enemyRemover, "deActivateTime", 0.3f);

    const nlohmann::json& projectiles = Sub(s, "projectiles");
    auto& mover =
        Module<CoreSdk::AutoBattlers::Projectiles::ProjectileMover>(battle, "ProjectileMover", true);
    mover._speed = Value(projectiles, "speed", 12.f);
    mover._yOffset = Value(projectiles, "yOffset", 1.5f);
    mover._yOffsetCurve =
        Platform::Math::AnimationCurve({{0.f, 0.f, 4.f, 4.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, -4.f, -4.f}});

    Module<CoreSdk::Idle::Scripts::Entities::Movement::Avoidance::AvoidanceModule>(battle, "Avoidance", false)
        ._updateDelay = Value(s, "avoidanceDelay", 0.2f);
}

void AddAllyAttack(SceneObject& characterRoot, const nlohmann::json& attack) {
    SceneObject& o = SceneObject::CreateChild(characterRoot, "Attack");
    o.transform().localPosition({0.f, 1.f, 0.3f});
    if (Value<std::string>(attack, "kind", "delayed") == "projectile") {
        auto& a = o.AddComponent<Scripts::Combat::Attacks::ProjectileAttack>();
        a._shotDelay = Value(attack, "shotDelay", 0.1f);
        a._completeDelay = Value(attack, "completeDelay", 0.2f);
        a._projectileParent = Ref<Platform::Transform>(&o.transform());
        SceneObject& projectile = SceneObject::CreateChild(o, "Projectile");
        a._projectile = Ref<CoreSdk::AutoBattlers::Projectiles::Projectile>(
            &projectile.AddComponent<CoreSdk::AutoBattlers::Projectiles::Projectile>());
        projectile.SetActive(false);
    } else {
        auto& a = o.AddComponent<Scripts::Combat::Attacks::DelayedAttack>();
        a._applyDelay = Value(attack, "applyDelay", 0.2f);
        a._completeDelay = Value(attack, "completeDelay", 0.5f);
        a._aoeAttack = Value(attack, "aoe", false);
        a._angle = Value(attack, "angle", 45.f);
    }
}

void CheckAllyRanges(const SceneObject& level, std::vector<std::string>& errors) {
    auto& templates = Platform::Engine::Current().templates();
    for (const auto* fabric : level.GetComponentsInChildren<Scripts::Combat::WarriorsFabric>(true)) {
        if (!fabric->_collection) continue;
        for (const auto& config : fabric->_collection->configs()) {
            const auto* ally = dynamic_cast<const Chars::Ally::AllyConfig*>(config.get());
            if (!ally || !ally->item) continue;
            SceneObject* source = templates.Get(ally->characterTemplate().name());
            const auto* movement = source ? source->GetComponent<Chars::CharacterMovement>() : nullptr;
            if (!movement) continue;
            if (ally->item->attackRange <= movement->_stopDistance) {
                errors.push_back(
                    "item '" + ally->item->id + "' reaches " + std::to_string(ally->item->attackRange) +
                    ", not beyond its customer's stop distance " + std::to_string(movement->_stopDistance));
            }
        }
    }
}

}  // namespace GameCore::Game::Loading::Levels
