#pragma once

#include <string>
#include <vector>

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Loading::Levels {

// The wave perk giver and its progress slider, from the level data's "wavePerks" section:
//   "wavePerks": {"levelCost": [2, 3]}
// (new waves each successive perk costs; the last entry repeats), and the sounds of the level's
// perk popup ("perkSounds"), so it runs after the popup is built.
void BuildWavePerks(const LevelBuildContext& c);

}  // namespace GameCore::Game::Loading::Levels
