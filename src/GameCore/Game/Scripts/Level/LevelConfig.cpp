#include "GameCore/Game/Scripts/Level/LevelConfig.h"

#include "GameCore/Game/Loading/LevelData/Fields.h"
#include "Platform/Json/Fields.h"

namespace GameCore::Game::Scripts::Level {

void from_json(const nlohmann::json& j, LevelConfig& config) {
    Platform::Json::Read(j, "id", config.id);
    Platform::Json::Read(j, "levelTemplate", config.levelTemplate);
    Platform::Json::ReadOptional(j, "startAmount", config.startAmount);
    Platform::Json::ReadOptional(j, "name", config.name);
    // The boot has read the file under the same reader; here a problem is a json error naming the field.
    if (const auto waves = j.find("waves"); waves != j.end() && !waves->is_null())
        Loading::LevelData::ReadValue(*waves, config.waves);
}

}  // namespace GameCore::Game::Scripts::Level
