#pragma once

#include <string>
#include <vector>

namespace GameCore::Game::Loading::LevelData {

// Every level config of the list and its shop file, read into their structs before anything is
// built from them; the data rules run on what was read (LevelRules.h), each level's violations
// under a heading of their own. Throws LevelDataError listing every problem of every file, each
// naming its file (relative to the assets folder) and JSON pointer. Without `rules` the files are
// only read (the rules read the other data assets, which may have been refused already).
void ReadLevelFiles(const std::vector<std::string>& levelConfigPaths, bool rules = true);

}  // namespace GameCore::Game::Loading::LevelData
