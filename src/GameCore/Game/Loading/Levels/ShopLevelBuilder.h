#pragma once

#include <memory>
#include <string>

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Loading::Levels {

// Builds a level template: the level's own modules (items, income, fabrics, mover, combat
// field and tower), then every other part's builder in a fixed order (ShopLevelBuilder.cpp).
void BuildShopLevel(Platform::SceneObject& root,
                    const std::shared_ptr<const Scripts::Level::LevelConfig>& config);

}  // namespace GameCore::Game::Loading::Levels
