/*
 * Fills a producer's balance from JSON: a missing id becomes empty, while a missing price, reward
 * or attack bonus leaves that member as it was.
 */
#include "GameCore/Game/Scripts/Producers/ProducerUpgradeConfig.h"

#include <nlohmann/json.hpp>

namespace GameCore::Game::Scripts::Producers {

void from_json(const nlohmann::json& j, ProducerUpgradeConfig& config) {
    config.id = j.value("id", std::string());
    if (auto it = j.find("price"); it != j.end()) it->get_to(config.price);
    if (auto it = j.find("reward"); it != j.end()) it->get_to(config.reward);
    if (auto it = j.find("attackBonus"); it != j.end()) it->get_to(config.attackBonus);
}

}  // namespace GameCore::Game::Scripts::Producers
