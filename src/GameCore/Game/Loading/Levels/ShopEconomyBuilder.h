#pragma once

#include <string>
#include <vector>

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

namespace GameCore::Game::Loading::Levels {

// The shop economy's part of a level template: the start gate, unlockable groups and level
// upgrades, the box thrower, the producer groups (point, places, tappable button, popup,
// milestones), buy zones, first-show boxes and the scene renovation with its button and popup.
// Numbers come from the data's "producers", "buyZones", "boxes", "renovation" and "gate" sections:
//   "producers": [{"item": "Burger", "position": [x, y, z], "startMaxLevel": 10, "active": true,
//                  "upgrade": {"id": "Burger", "price": {balance}, "reward": {balance}, "attackBonus":
//                  {balance}}, "places": [{"position": [x, y, z], "startDuration": 3, "completeDelay": 0,
//                              "completeEffectsDuration": 1, "addDelay": 1}],
//                  "milestones": [{"level": 4, "damage": 2, "renovate": 1, "message": "...",
//                                  "rewards": ["object name"], "objects": ["object name"]}],
//                  "renovationLooks": 2}]
//   "buyZones": [{"id": "Zone1", "name": "Fries stand", "price": 150, "position": [x, y, z],
//                 "unlocks": ["object name", ...]}]
//   "boxes": [{"name": "Plant", "position": [x, y, z], "target": "object name"}]
//   "renovation": {"prices": [100, 250, 600], "delay": 1.5, "looks": 3}
// Objects are found by name among what the level holds when this part runs, its own included.
// Must run after the parts whose objects it unlocks.
void BuildShopEconomy(const LevelBuildContext& context);

// The name of a producer group's object: "Producer_" + item id.
std::string ProducerObjectName(const std::string& itemId);

}  // namespace GameCore::Game::Loading::Levels
