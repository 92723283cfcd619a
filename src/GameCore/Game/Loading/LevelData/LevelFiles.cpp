#include "GameCore/Game/Loading/LevelData/LevelFiles.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "GameCore/Game/Loading/LevelData/LevelConfigData.h"
#include "GameCore/Game/Loading/LevelData/ShopData.h"
#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "GameCore/Game/Loading/Levels/LevelIdRules.h"
#include "Platform/Assets/Assets.h"

namespace GameCore::Game::Loading::LevelData {

void ReadLevelFiles(const std::vector<std::string>& levelConfigPaths) {
    std::vector<std::string> errors;
    for (const std::string& path : levelConfigPaths) {
        const std::shared_ptr<const nlohmann::json> config = Platform::Assets::LoadJson(path);
        if (!config) continue;  // the config load names a missing or malformed file
        const LevelConfigData configData = ReadLevelConfig(*config, path + ".json", errors);
        // An id the id rules refuse names no shop file to read; those rules report it.
        if (!Levels::IsPathSafeId(configData.id)) continue;
        const std::string shopPath = "Shop/" + configData.id;
        if (const std::shared_ptr<const nlohmann::json> shop = Platform::Assets::LoadJson(shopPath)) {
            const ShopData shopData = ReadShop(*shop, shopPath + ".json", errors);
            CheckWaveEnemies(configData, path + ".json", shopData, shopPath + ".json", errors);
        }
    }
    if (errors.empty()) return;
    std::string message =
        "level data refused in the assets folder " + Platform::Assets::root().string() + ":";
    for (const std::string& e : errors) message += "\n  " + e;
    throw Levels::LevelDataError(message);
}

}  // namespace GameCore::Game::Loading::LevelData
