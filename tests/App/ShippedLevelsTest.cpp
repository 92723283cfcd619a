// The shipped level list and levels, as the game registers them: every data rule holds, the ids
// name save folders of their own, and every step a player takes has a control to tap.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CoreSdk/Core/Saves/SavePaths.h"
#include "GameCore/Game/BuyObjects/BuyZone.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/LevelData/LevelFiles.h"
#include "GameCore/Game/Loading/Levels/ShopLevelBuilder.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"
#include "Platform/Physics/Collider.h"
#include "Platform/UI/Button.h"

using GameCore::Game::Loading::GameContent;
using Platform::SceneObject;

namespace {

// Compares exact object names and returns the first match in search order, so with two objects of
// one name the later one is never seen. No match gives null, which callers check before using the
// result.
SceneObject* Child(const SceneObject& parent, const std::string& name) {
    for (auto* t : parent.GetComponentsInChildren<Platform::Transform>(true)) {
        if (t->sceneObject().name() == name) return &t->sceneObject();
    }
    return nullptr;
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assets root is set before Register, so that what is registered and looked up later
        // comes from the shipped data. Googletest builds a new fixture for every test, so each one
        // starts with an engine of its own.
        Platform::Assets::root(SHOPLANES_ASSETS_DIR);
        GameContent::Register(engine);
    }
    Platform::Engine engine;
};

TEST_F(ShippedLevelsTest, EveryListedLevelKeepsEveryDataRuleUnderAnIdOfItsOwn) {
    const auto configs = GameContent::LoadLevelConfigs();
    ASSERT_GE(configs.size(), 3u);
    std::set<std::string> ids;
    for (const auto& config : configs) {
        SCOPED_TRACE(config->id);
        // insert gives false in second when the id is already in the set, so a second config
        // called Level1 would fail here. Ids have to differ because saves lie in a folder named
        // after the level, such as Saves/Level1.
        EXPECT_TRUE(ids.insert(config->id).second);
        EXPECT_NO_THROW(Marvek::Core::Utilities::SavePaths::CheckLevelId(config->id));
        ASSERT_TRUE(GameCore::Game::Loading::LevelData::HasShopFile(config->id)) << "a layout of its own";
        // The config refers to its level by template name only, so a name that was never
        // registered shows up here as null.
        SceneObject* level = engine.templates().Get(config->levelTemplate.name());
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(config->waves.empty());
    }
}

// The scripted player finds these controls by name; a real player taps the same ones.
TEST_F(ShippedLevelsTest, EveryStepAPlayerTakesHasAControlToTap) {
    using GameCore::Game::Scripts::Producers::ProducersUpgradePoint;
    for (const auto& config : GameContent::LoadLevelConfigs()) {
        SCOPED_TRACE(config->id);
        SceneObject* level = engine.templates().Get(config->levelTemplate.name());
        ASSERT_NE(level, nullptr);
        const auto producers = level->GetComponentsInChildren<ProducersUpgradePoint>(true);
        ASSERT_GE(producers.size(), 2u);
        for (const auto* point : producers) {
            // A missing button has to end the test, because the next check dereferences it. This
            // button is tapped as an object in the world and so needs a collider, while the
            // controls of the end popup further down are UI and need a Button.
            SceneObject* button = Child(point->sceneObject(), "ProducerButton");
            ASSERT_NE(button, nullptr) << point->itemId();
            EXPECT_NE(button->GetComponent<Platform::Collider>(), nullptr) << point->itemId();
            EXPECT_NE(Child(point->sceneObject(), "UpgradeButton"), nullptr) << point->itemId();
        }
        // The leading :: reaches the global Game namespace, which is not the GameCore::Game that
        // the producers come from.
        const auto zones = level->GetComponentsInChildren<::Game::BuyObjects::BuyZone>(true);
        ASSERT_GE(zones.size(), 1u);
        for (const auto* zone : zones) {
            EXPECT_NE(Child(zone->sceneObject(), "BuyZoneButton"), nullptr) << zone->config()->id;
            EXPECT_NE(Child(zone->sceneObject(), "UnlockButton"), nullptr) << zone->config()->id;
        }
        auto* end = level->GetComponentInChildren<::Game::Level::LevelCompletePopup>(true);
        ASSERT_NE(end, nullptr);
        for (const char* name : {"TakeReward", "ReloadButton"}) {
            SceneObject* control = Child(end->sceneObject(), name);
            ASSERT_NE(control, nullptr) << name;
            EXPECT_NE(control->GetComponent<Platform::Button>(), nullptr) << name;
        }
    }
}

}  // namespace
