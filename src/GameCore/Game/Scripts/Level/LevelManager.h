#pragma once

#include "CoreSdk/Core/Saves/TheSaveProperty.h"

namespace GameCore::Game::Scripts::Level {

// The saved index of the level to play.
class LevelManager {
public:
    LevelManager() = delete;

    static constexpr const char* kLevelIndexKey = "LevelIndex";

    // "LevelIndex" in the cross-level default file (default 0): made on first use and kept for
    // the rest of the run (the running engine's life).
    static Marvek::Core::Saves::TheSaveProperty<int>& levelIndex();
};

}  // namespace GameCore::Game::Scripts::Level
