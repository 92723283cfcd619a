#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Assets/DataAsset.h"

namespace CoreSdk::Core::Configs {

// A named key. Its asset is {"id": "..."}.
class IdConfig : public Platform::DataAsset {
    PLATFORM_OBJECT(IdConfig, Platform::DataAsset)

    std::string id;
};

void from_json(const nlohmann::json& j, IdConfig& config);

}  // namespace CoreSdk::Core::Configs
