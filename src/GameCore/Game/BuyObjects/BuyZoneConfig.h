#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Assets/DataAsset.h"

namespace Game::BuyObjects {

// One buy zone: `id` is its save key, `name` is shown and sent to analytics.
// Asset: {"id": "Zone1", "name": "Second counter", "price": 150}.
class BuyZoneConfig : public Platform::DataAsset {
    PLATFORM_OBJECT(BuyZoneConfig, Platform::DataAsset)

    std::string id;
    std::string name;
    int price = 0;
};

void from_json(const nlohmann::json& j, BuyZoneConfig& config);

}  // namespace Game::BuyObjects
