#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace GameCore::Game::Loading::LevelData {

struct ShopData;

// Every level config of the list and its shop file, read into their structs before anything is
// built from them; the data rules run on what was read (LevelRules.h), each level's violations
// under a heading of their own. Throws LevelDataError listing every problem of every file, each
// naming its file (relative to the assets folder) and JSON pointer. Without `rules` the files are
// only read (the rules read the other data assets, which may have been refused already).
void ReadLevelFiles(const std::vector<std::string>& levelConfigPaths, bool rules = true);

// assets/Shop/<level id>.json read into its structs (the defaults for a level without one);
// LevelDataError when it does not read, which the boot refuses before any level is built.
std::shared_ptr<const ShopData> ReadShopFile(const std::string& levelId);

// The level's shop file document (assets/Shop/<level id>.json as loaded) read into its structs,
// its problems added to `errors`; a document that read without problems before is not read again.
std::shared_ptr<const ShopData> ReadShopDocument(const std::string& levelId,
                                                 const std::shared_ptr<const nlohmann::json>& document,
                                                 std::vector<std::string>& errors);

// Whether the level has its shop file (assets/Shop/<level id>.json, an object).
bool HasShopFile(const std::string& levelId);

}  // namespace GameCore::Game::Loading::LevelData
