#pragma once

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Loading::Levels {

// The battle's scene modules: the ally and enemy controllers, the enemies' mover, the removers,
// the projectile mover and the avoidance, each that moves on by itself with a pause user. Numbers
// come from the level data's "battle" section:
//   "battle": {"allyUpdateDelay": 0.1, "enemyUpdateDelay": 0.1, "avoidanceDelay": 0.2,
//              "allyRemover": {"removeDelay": 0.2, "deActivateTime": 0.3, "damageRange": 2},
//              "enemyRemover": {"removeDelay": 0.2, "deActivateTime": 0.3},
//              "projectiles": {"speed": 12, "yOffset": 1.5}}
void BuildBattle(const LevelBuildContext& c);

// Arms a fighter template: an "Attack" child under its root (the attack joins the level's pause
// by itself, since pooled fighters are not injected).
void AddAllyAttack(Platform::SceneObject& characterRoot, const LevelData::AttackData& attack);

}  // namespace GameCore::Game::Loading::Levels
