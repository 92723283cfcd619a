#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "CoreSdk/Core/Balance/GameBalanceValueConfig.h"
#include "Platform/Assets/DataAsset.h"

namespace GameCore::Game::Scripts::Producers {

// The balance of one producer: its analytics key and the price, reward and attack bonus per
// upgrade level. Asset: {"id": "Burger", "price": {...}, "reward": {...}, "attackBonus": {...}}.
class ProducerUpgradeConfig : public Platform::DataAsset {
    PLATFORM_OBJECT(ProducerUpgradeConfig, Platform::DataAsset)

    std::string id;
    Marvek::Core::Balance::GameBalanceValueConfig price;
    Marvek::Core::Balance::GameBalanceValueConfig reward;
    Marvek::Core::Balance::GameBalanceValueConfig attackBonus;
};

void from_json(const nlohmann::json& j, ProducerUpgradeConfig& config);

}  // namespace GameCore::Game::Scripts::Producers
