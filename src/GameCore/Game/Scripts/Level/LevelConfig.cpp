/*
 * Fills a LevelConfig from its JSON asset, keeping the waves as raw JSON after a check of their
 * outer type only.
 */
#include "GameCore/Game/Scripts/Level/LevelConfig.h"

#include "Platform/Json/Fields.h"

namespace GameCore::Game::Scripts::Level {

void from_json(const nlohmann::json& j, LevelConfig& config) {
    Platform::Json::Read(j, "id", config.id);
    Platform::Json::Read(j, "levelTemplate", config.levelTemplate);
    Platform::Json::ReadOptional(j, "startAmount", config.startAmount);
    Platform::Json::ReadOptional(j, "name", config.name);
    const auto waves = j.find("waves");
    // A missing key leaves `waves` as it was, while a value such as 3 is refused below.
    if (waves == j.end()) return;
    if (!waves->is_null() && !waves->is_array()) {
        Platform::Json::Fail(*waves, std::string("type must be array or null, but is ") + waves->type_name());
    }
    config.waves = *waves;
}

}  // namespace GameCore::Game::Scripts::Level
