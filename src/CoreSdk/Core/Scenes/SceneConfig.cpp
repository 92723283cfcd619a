/*
 * Reads a SceneConfig from JSON, treating its one field as optional.
 */
#include "CoreSdk/Core/Scenes/SceneConfig.h"

#include <nlohmann/json.hpp>

#include "Platform/Json/Fields.h"

namespace CoreSdk::Core::Scenes {

void from_json(const nlohmann::json& j, SceneConfig& config) {
    Platform::Json::ReadOptional(j, "sceneName", config.sceneName);
}

}  // namespace CoreSdk::Core::Scenes
