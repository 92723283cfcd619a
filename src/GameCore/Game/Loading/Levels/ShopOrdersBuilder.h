#pragma once

#include <string>
#include <vector>

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

namespace GameCore::Game::Loading::Levels {

// The order loop's part of a level template: the customers manager with its spawn points, the
// customers' fabric with one customer template per item, the orders manager, the workers' fabric
// with its worker template and spawn points (under `level`), and the order points (under `shop`).
// Numbers come from the data's "customers", "orders" and "workers" sections:
//   "customers": {"maxCustomers": 2, "newCustomerDelay": 1.5, "customersLimit": 4, "speed": 3,
//                 "stopDistance": 0.05, "health": 10, "spawnPoints": [[x, y, z], ...]}
//   "orders": {"points": [{"position": [x, y, z], "active": true, "handOverDuration": 0.5,
//              "completeDelay": 0, "completeEffectsDuration": 0.2, "orderPlace": [x, y, z],
//              "workersPlace": [x, y, z]}, ...]}
//   "workers": {"workersLimit": 3, "speed": 3, "stopDistance": 0.05, "poolSize": 3,
//               "spawnPoints": [[x, y, z], ...]}
// Must run after the level's scene modules (world, fabrics, mover, income) are in place.
void BuildShopOrders(const LevelBuildContext& context);

// The customer template of an item in a level (registered with the engine's templates).
std::string CustomerTemplateName(const std::string& levelId, const std::string& itemId);

}  // namespace GameCore::Game::Loading::Levels
