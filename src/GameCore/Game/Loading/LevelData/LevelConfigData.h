#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace GameCore::Game::Loading::LevelData {

// One kind of enemy a wave sends, and how many.
struct WaveUnitData {
    std::string character;  // an enemy id of the level's "waves/enemies"
    int amount = 0;
};

struct WaveData {
    std::vector<WaveUnitData> unitsData;
};

// A level config, assets/Levels/<name>.json.
struct LevelConfigData {
    std::string id;  // names the level's shop file and its save folder
    std::string name;
    int startAmount = 0;        // soft currency of the level's first launch
    std::string levelTemplate;  // the template the level is built from
    std::vector<WaveData> waves;
};

void from_json(const nlohmann::json& j, WaveUnitData& unit);
void from_json(const nlohmann::json& j, WaveData& wave);
void from_json(const nlohmann::json& j, LevelConfigData& config);

// The config `data` of the file `fileName` (relative to the assets folder); every problem found
// is appended to `errors`, one line each, naming the file and the field.
LevelConfigData ReadLevelConfig(const nlohmann::json& data, const std::string& fileName,
                                std::vector<std::string>& errors);

}  // namespace GameCore::Game::Loading::LevelData
