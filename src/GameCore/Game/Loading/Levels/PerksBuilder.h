#pragma once

#include <string>
#include <vector>

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

namespace GameCore::Game::Loading::Levels {

// The perk selection of a level: the catalogue, the roller, the applier of chosen and saved
// perks, and the selection popup on its own screen canvas with three cards, skip and re-roll.
//   "perks": {"rerollCost": 50, "reelSlots": 10, "slotSpacing": 160}
void BuildPerks(const LevelBuildContext& c);

}  // namespace GameCore::Game::Loading::Levels
