#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameCore/Game/Loading/LevelData/LevelConfigData.h"
#include "Platform/Assets/DataAsset.h"
#include "Platform/Assets/TemplateRef.h"

namespace GameCore::Game::Scripts::Level {

// One level's data asset (assets/Levels/<name>.json):
//   {"id": "Level1", "name": "Level 1", "startAmount": 100, "levelTemplate": "Level1", "waves": [...]}
// `id` and `levelTemplate` are required; `id` names the level's save folder, so the level
// spawner refuses one that SavePaths refuses.
class LevelConfig : public Platform::DataAsset {
    PLATFORM_OBJECT(LevelConfig, Platform::DataAsset)

    // Soft currency given on the level's first launch.
    int startAmount = 0;
    std::string id;
    // Shown by the level label.
    std::string name;
    // The level's waves in play order, read by the level files' typed reader.
    std::vector<Loading::LevelData::WaveData> waves;
    Platform::TemplateRef levelTemplate;
};

void from_json(const nlohmann::json& j, LevelConfig& config);

}  // namespace GameCore::Game::Scripts::Level
