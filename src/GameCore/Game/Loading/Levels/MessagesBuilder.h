#pragma once

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

namespace GameCore::Game::Loading::Levels {

// The level's floating messages (sale income, kill income): a screen canvas with the
// UiMessagePresenter and its pool of panels ("MessagePanel").
void BuildMessages(const LevelBuildContext& c);

}  // namespace GameCore::Game::Loading::Levels
