#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Loading::Levels {

// Whether an id can name a save key, a file or a folder as it stands: not empty, not ".", no
// "..", and free of path separators, drive marks, wildcards, quotes and control characters (the
// perk and talent loads hold their ids to the same separators and "..").
bool IsPathSafeId(std::string_view id);

// The level's id names its save folder; item and enemy ids are unique within their
// collections; every item and enemy id is path-safe. The perk catalogue and the talents
// collection are loaded too: their loads refuse repeated and unsafe ids (an AssetError).
void CheckIds(const Platform::SceneObject& level, std::vector<std::string>& errors);

// Every talent draw button of the level has a price, none below 0 (0 draws for free), and its
// first draw costs no more than a defeat pays, so that a player who lost the first level can
// still make the first draw; every talent drawer has its draw chances.
void CheckTalentDraws(const Platform::SceneObject& level, std::vector<std::string>& errors);

}  // namespace GameCore::Game::Loading::Levels
