#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "Platform/Assets/Assets.h"

namespace AppTesting {

// The game's own levels in play order, as its level list names them (read from the shipped
// assets whatever folder the test points the assets at).
inline std::vector<std::shared_ptr<const GameCore::Game::Scripts::Level::LevelConfig>> ShippedLevels() {
    const std::filesystem::path previous = Platform::Assets::root();
    Platform::Assets::root(SHOPLANES_ASSETS_DIR);
    auto configs = GameCore::Game::Loading::GameContent::LoadLevelConfigs();
    if (previous != SHOPLANES_ASSETS_DIR) Platform::Assets::root(previous);
    return configs;
}

}  // namespace AppTesting
