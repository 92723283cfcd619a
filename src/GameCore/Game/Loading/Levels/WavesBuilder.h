#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "Platform/Core/SceneObject.h"

namespace Game::Characters::Core::Enemies {
class EnemyCharacterConfig;
}

namespace GameCore::Game::Loading::Levels {

// The waves: the enemy kinds with their templates and fabric, the wave driver (with a pause
// user), the per-wave heal and the wave counter. The waves themselves are the level config's
// "waves" list; the rest comes from the level data's "waves" section:
//   "waves": {"rowsRange": [1, 2], "inRowDelayRange": [0.6, 1.2], "newRowDelayRange": [2, 3],
//             "enemies": [{"id": "Grunt", "health": 20, "destinationDamage": 10, "speed": 1.5,
//                          "poolSize": 20}]}
void BuildWaves(const LevelBuildContext& c);

// The level end: the level-end popup (victory and death variants, the reward with its take
// button, the end screen's menu, a popup pause), the first-launch effect, the finisher, the fail
// popup, and the tower's health bar and hit feedback. Numbers from the "levelEnd" section:
//   "levelEnd": {"applyDuration": 1, "showDelay": 0.65, "towerFxHideDelay": 0.5}
void BuildLevelEnd(const LevelBuildContext& c);

// One enemy kind of a level: its config and its registered template ("<level id>_Enemy_<id>").
std::shared_ptr<const ::Game::Characters::Core::Enemies::EnemyCharacterConfig> MakeEnemyKind(
    const std::string& levelId, const LevelData::EnemyData& kind);

// A health bar over a fighter template's root, `height` units up, with its auto hider and
// damage numbers.
void AddHealthBar(Platform::SceneObject& characterRoot, float height = 2.f);

}  // namespace GameCore::Game::Loading::Levels
