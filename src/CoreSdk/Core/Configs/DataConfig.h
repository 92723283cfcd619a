#pragma once

#include <nlohmann/json_fwd.hpp>

#include "Platform/Assets/DataAsset.h"

namespace ZelvoCore::Game::Configs::DataConfigs {

// Common base of data configurations.
class DataConfig : public Platform::DataAsset {
    PLATFORM_OBJECT(DataConfig, Platform::DataAsset)
};

// A data configuration's asset is a JSON object; the base has no fields of its own.
void from_json(const nlohmann::json& j, DataConfig& config);

}  // namespace ZelvoCore::Game::Configs::DataConfigs
