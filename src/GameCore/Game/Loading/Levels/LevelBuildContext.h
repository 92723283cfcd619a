#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "GameCore/Game/Loading/LevelData/ShopData.h"
#include "GameCore/Game/Scripts/Items/ItemsCollection.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Loading::Levels {

// What every part of a level template's builder gets. The level's numbers come from
// assets/Shop/<level id>.json, read into `shopData()`; each part builds from the sections it owns
// (docs/LEVELS.md lists them).
struct LevelBuildContext {
    Platform::SceneObject& level;
    const Scripts::Level::LevelConfig& config;
    // assets/Shop/<level id>.json as the level data's reader gives it.
    std::shared_ptr<const LevelData::ShopData> _shopData;
    // The level's items (the "items" section names the collection asset).
    std::shared_ptr<const Scripts::Items::ItemsCollection> items;
    // Parent of the shop's objects (order points, producers, buy zones...).
    Platform::SceneObject& shop;
    // The battlefield's object (CombatField) and its enter point.
    Platform::SceneObject& field;

    const LevelData::ShopData& shopData() const { return *_shopData; }
};

// Thrown when a level's data does not read or breaks a rule; the message lists every problem.
class LevelDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A switched-on UI object of that size at that anchored position, and one with a centred label.
Platform::SceneObject& UiChild(Platform::SceneObject& parent, const std::string& name, glm::vec2 position,
                               glm::vec2 size);
Platform::Label& LabelChild(Platform::SceneObject& parent, const std::string& name, glm::vec2 position,
                            glm::vec2 size);

}  // namespace GameCore::Game::Loading::Levels
