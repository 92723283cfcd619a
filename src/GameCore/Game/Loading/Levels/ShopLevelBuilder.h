#pragma once

#include <memory>
#include <vector>

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Loading::Levels {

// Builds a level template: the level's own modules (items, income, fabrics, mover, combat
// field and tower), then every other part's builder in a fixed order (ShopLevelBuilder.cpp).
void BuildShopLevel(Platform::SceneObject& root,
                    const std::shared_ptr<const Scripts::Level::LevelConfig>& config);

// Whether the level has its shop data (assets/Shop/<level id>.json); a bare level has nothing
// the data rules could check.
bool HasShopData(const std::string& levelId);

// Every rule the level data must keep (the parts register theirs in ShopLevelBuilder.cpp).
const std::vector<LevelDataRule>& LevelDataRules();
// Runs every rule over a built level template; throws LevelDataError listing all violations.
void CheckLevelData(const Platform::SceneObject& level, const std::string& levelId);

}  // namespace GameCore::Game::Loading::Levels
