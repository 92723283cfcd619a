#pragma once

#include <string>
#include <vector>

#include "GameCore/Game/Loading/LevelData/LevelConfigData.h"
#include "GameCore/Game/Loading/LevelData/ShopData.h"

namespace GameCore::Game::Loading::LevelData {

// One level's files as read, each named as the messages name it (relative to the assets folder).
struct LevelFilesData {
    const LevelConfigData& config;
    std::string configFile;
    const ShopData& shop;
    std::string shopFile;
};

// The rules a level's data keeps beyond each field's own type and range, judged on the files as
// read, before anything is built from them (docs/LEVELS.md lists them). The level's items are read
// through their loader. Appends one line per violation, "<file>: <pointer> (<entries counted from
// 1>): <rule>", the numbering left out where no list entry is concerned.
void CheckLevelRules(const LevelFilesData& level, std::vector<std::string>& violations);

// The rules over the data every level shares: the assets the perk selection and the talent draws
// take their chances from are there (their loads refuse malformed ones, and repeated or unsafe ids
// in the perk catalogue and the talents collection).
void CheckSharedAssets(std::vector<std::string>& violations);

}  // namespace GameCore::Game::Loading::LevelData
