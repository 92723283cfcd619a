/*
 * Builds the upgrades save path from the level's id; with no level bound the id part stays empty,
 * giving "upgrades_.save".
 */
#include "GameCore/Game/Scripts/Level/LevelUpgradesController.h"

#include "CoreSdk/Core/Saves/SavePaths.h"

namespace GameCore::Game::Scripts::Level {

std::string LevelUpgradesController::GetFilePath() const {
    const std::string id = level ? level->id() : std::string();
    return Marvek::Core::Utilities::SavePaths::crossLevelFolder() + "upgrades_" + id + ".save";
}

}  // namespace GameCore::Game::Scripts::Level
