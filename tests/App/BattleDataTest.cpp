/*
 * Runs CheckAllyRanges over shipped and made-up warrior spawners to hold the rule that an ally's
 * item reaches farther than the ally's stop distance. The shipped half registers the game content,
 * fetches the template of each level by name and expects no errors. The second half registers a
 * template that breaks the rule and expects one error naming the item. Both use the same engine's
 * templates, and a template is registered before anything refers to it by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "App/ShippedLevels.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/Levels/BattleBuilder.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyConfig.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Combat/Characters/Configs/CharacterCollectionConfig.h"
#include "GameCore/Game/Scripts/Combat/WarriorsFabric.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Orders/Customer.h"

using namespace AppTesting;
using GameCore::Game::Loading::Levels::CheckAllyRanges;
using Platform::SceneObject;

namespace {

class BattleDataTest : public GameTest {};

// An ally walks up to its target until its stop distance; an item that does not reach farther
// would leave it standing next to an enemy it can never strike.
TEST_F(BattleDataTest, ShippedItemsReachBeyondTheCustomersStopDistance) {
    Platform::Engine engine;
    GameCore::Game::Loading::GameContent::Register(engine);
    for (const auto& config : ShippedLevels()) {
        const std::string name = config->levelTemplate.name();
        SCOPED_TRACE(name);
        SceneObject* level = engine.templates().Get(name);
        ASSERT_NE(level, nullptr);
        // A level without a fabric would leave no allies to judge, and an empty error list would
        // then prove nothing.
        ASSERT_FALSE(
            level->GetComponentsInChildren<GameCore::Game::Scripts::Combat::WarriorsFabric>(true).empty());
        std::vector<std::string> errors;
        CheckAllyRanges(*level, errors);
        // The message is evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // The rule itself: a customer that stops 3 units short of a 2.5-unit weapon.
    engine.templates().Register("ShortCustomer", [](SceneObject& root) {
        root.AddComponent<GameCore::Game::Scripts::Orders::Customer>();
        // The item below reaches 2.5, half a unit less than this stop distance of 3.
        root.AddComponent<::Game::Characters::Core::CharacterMovement>()._stopDistance = 3.f;
    });
    auto item = std::make_shared<GameCore::Game::Scripts::Items::ItemConfig>();
    item->id = "Spoon";
    item->attackRange = 2.5f;
    auto ally = std::make_shared<::Game::Characters::Core::Ally::AllyConfig>();
    ally->item = item;
    ally->_template = Platform::TemplateRef("ShortCustomer");
    auto collection =
        std::make_shared<GameCore::Game::Scripts::Combat::Characters::Configs::CharacterCollectionConfig>();
    collection->_configs.push_back(ally);
    SceneObject& broken = SceneObject::Create("broken");
    broken.AddComponent<GameCore::Game::Scripts::Combat::WarriorsFabric>()._collection = collection;
    std::vector<std::string> errors;
    CheckAllyRanges(broken, errors);
    // An assertion that ends the test, because the next line indexes errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Spoon"), std::string::npos);
}

}  // namespace
