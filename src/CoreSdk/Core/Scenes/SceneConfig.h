#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Assets/DataAsset.h"

namespace CoreSdk::Core::Scenes {

// A scene by name, as a data asset ({"sceneName": "..."}); used by nothing.
class SceneConfig : public Platform::DataAsset {
    PLATFORM_OBJECT(SceneConfig, Platform::DataAsset)

    std::string sceneName;
};

void from_json(const nlohmann::json& j, SceneConfig& config);

}  // namespace CoreSdk::Core::Scenes
