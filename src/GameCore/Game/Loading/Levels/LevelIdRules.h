#pragma once

#include <string_view>

namespace GameCore::Game::Loading::Levels {

// Whether an id can name a save key, a file or a folder as it stands: not empty, not ".", no
// "..", and free of path separators, drive marks, wildcards, quotes and control characters (the
// perk and talent loads hold their ids to the same separators and "..").
bool IsPathSafeId(std::string_view id);

}  // namespace GameCore::Game::Loading::Levels
