#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameCore/Game/Loading/LevelData/LevelConfigData.h"

namespace GameCore::Game::Loading::LevelData {

// One kind of enemy the level's waves may send.
struct EnemyData {
    std::string id;  // what a wave's "character" names
    float health = 10.f;
    float destinationDamage = 10.f;  // what the tower loses when the enemy reaches it
    float speed = 1.5f;
    float stopDistance = 0.05f;
    int poolSize = 20;  // the level's enemy pool holds the largest of these
};

// The "waves" section: how the configured waves are sent down the lanes, and the enemies.
struct ShopWavesData {
    std::vector<int> rowsRange{1, 1};  // least and most lanes a spawn group covers
    std::vector<float> inRowDelayRange{0.5f, 1.f};
    std::vector<float> newRowDelayRange{1.f, 2.f};
    std::string counterPrefix = "Wave";
    std::vector<EnemyData> enemies;
};

// A level's shop file, assets/Shop/<level id>.json. The sections not typed here are still read by
// their builders; they are named so that a section nothing reads is refused.
struct ShopData {
    ShopWavesData waves;
};

void from_json(const nlohmann::json& j, EnemyData& enemy);
void from_json(const nlohmann::json& j, ShopWavesData& waves);
void from_json(const nlohmann::json& j, ShopData& shop);

// The shop `data` of the file `fileName` (relative to the assets folder); every problem found is
// appended to `errors`, one line each, naming the file and the field.
ShopData ReadShop(const nlohmann::json& data, const std::string& fileName, std::vector<std::string>& errors);

// Every enemy the config's waves send must be one the shop file declares: one line per unknown id,
// with the wave and unit counted from 1 and the ids that are known.
void CheckWaveEnemies(const LevelConfigData& config, const std::string& configFile, const ShopData& shop,
                      const std::string& shopFile, std::vector<std::string>& errors);

}  // namespace GameCore::Game::Loading::LevelData
