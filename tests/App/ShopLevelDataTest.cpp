/*
 * Checks the registered level templates without booting the game or running a level. The fixture
 * registers all content into an engine, and the test first inspects the level root that is
 * registered under one fixed name. It then walks the level configs, fetches each level's template
 * by name and looks inside it for the parts a shop level is built from. Pointers that are used
 * further on are checked with ASSERT, the rest with EXPECT, so one run can report several gaps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/Levels/ShopLevelBuilder.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyConfig.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Combat/WarriorsFabric.h"
#include "GameCore/Game/Scripts/Installers/SceneInstancesInstaller.h"
#include "GameCore/Game/Scripts/Items/ItemView.h"
#include "GameCore/Game/Scripts/Items/ItemsPool.h"
#include "Platform/Core/Engine.h"
#include "Platform/Rendering/Camera.h"

namespace {

using GameCore::Game::Loading::GameContent;
using Platform::SceneObject;
namespace Scripts = GameCore::Game::Scripts;

// The shipped level data, as the game registers it.
class ShopLevelDataTest : public ::testing::Test {
protected:
    // Registration happens in the constructor body, after the members are built, so engine is
    // ready although it is declared below.
    ShopLevelDataTest() { GameContent::Register(engine); }
    Platform::Engine engine;
};

TEST_F(ShopLevelDataTest, EveryShippedLevelHasItsShopModulesBattlefieldAndCamera) {
    SceneObject* root = engine.templates().Get(GameContent::kLevelRoot);
    ASSERT_NE(root, nullptr);
    auto* installer = root->GetComponent<Scripts::Installers::SceneInstancesInstaller>();
    ASSERT_NE(installer, nullptr);
    // The count is exact, so adding or removing a module on the level root means changing this
    // number too.
    EXPECT_EQ(installer->GetModules().size(), 7u);

    for (const auto& config : GameContent::LoadLevelConfigs()) {
        SCOPED_TRACE(config->id);
        SceneObject* level = engine.templates().Get(config->levelTemplate.name());
        ASSERT_NE(level, nullptr);

        auto* mover =
            level->GetComponentInChildren<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>(true);
        ASSERT_NE(mover, nullptr);
        // The pause component is looked up on the mover's own object, so having it elsewhere in
        // the level isn't enough.
        EXPECT_NE(mover->GetComponent<CoreSdk::Core::Pause::PauseUser>(), nullptr);
        auto* field = level->GetComponentInChildren<Scripts::Combat::Field::CombatField>(true);
        ASSERT_NE(field, nullptr);
        EXPECT_GE(
            field->sceneObject().GetComponentsInChildren<Scripts::Combat::Field::CombatRow>(true).size(), 2u);
        EXPECT_TRUE(field->_enterPoint);
        EXPECT_NE(level->GetComponentInChildren<Scripts::Combat::Tower::PlayerTower>(true), nullptr);
        auto* camera = level->GetComponentInChildren<Platform::Camera>(true);
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->isMain());

        auto* pool = level->GetComponentInChildren<Scripts::Items::ItemsPool>(true);
        ASSERT_NE(pool, nullptr);
        // The collection must be set before its items are read. An empty one is refused next,
        // since the loop over it would then pass without checking a thing.
        ASSERT_TRUE(pool->_itemsCollection);
        EXPECT_FALSE(pool->_itemsCollection->items.empty());
        for (const auto& item : pool->_itemsCollection->items) {
            SceneObject* view = engine.templates().Get(item->view.name());
            ASSERT_NE(view, nullptr) << item->id;
            ASSERT_NE(view->GetComponent<Scripts::Items::ItemView>(), nullptr);
            // The link has to hold both ways: the item names its view, and that view must carry
            // the same item. A template shared by two different items would fail for one of them.
            EXPECT_EQ(view->GetComponent<Scripts::Items::ItemView>()->config(), item);
        }
    }
}

}  // namespace
