#pragma once

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

namespace Marvek::Core::UI::TutorialMask {
class TutorialMask;
}

namespace GameCore::Game::Loading::Levels {

// The level's perks button, the tutorial's spotlight and the level tutorial, whose steps point at
// the level's first buy zone and first producer upgrade point; and, where the level's end has the
// menu ("LevelTab", "TalentsTab"), the end screen's talents tutorial. Built after every other part.
//   "tutorial": {"startDelay": 1, "perksIncomeSeconds": 60}
void BuildTutorial(const LevelBuildContext& c);

// The spotlight (backdrop, hole and hand) on a screen canvas; its hole never takes a tap.
Marvek::Core::UI::TutorialMask::TutorialMask& BuildTutorialMask(Platform::SceneObject& canvas);

}  // namespace GameCore::Game::Loading::Levels
