#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace GameCore::Game::Loading::LevelData {

// The level list, assets/LevelList.json: the level configs in play order.
struct LevelListData {
    std::vector<std::string> levels;  // config paths in the assets folder, without ".json"
};

void from_json(const nlohmann::json& j, LevelListData& list);

// The list `data` of the file `fileName`; every problem found is appended to `errors`.
LevelListData ReadLevelList(const nlohmann::json& data, const std::string& fileName,
                            std::vector<std::string>& errors);

}  // namespace GameCore::Game::Loading::LevelData
