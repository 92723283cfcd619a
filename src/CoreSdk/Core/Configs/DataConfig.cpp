/*
 * Accepts JSON objects and reports other types by name through Fail; nothing is stored, so only
 * the shape is checked.
 */
#include "CoreSdk/Core/Configs/DataConfig.h"

#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Json/Fields.h"

namespace ZelvoCore::Game::Configs::DataConfigs {

void from_json(const nlohmann::json& j, DataConfig&) {
    if (!j.is_object()) Platform::Json::Fail(j, std::string("type must be object, but is ") + j.type_name());
}

}  // namespace ZelvoCore::Game::Configs::DataConfigs
