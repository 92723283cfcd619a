/*
 * Registers the game content with a bare engine and runs CheckMenu over level templates, without
 * booting a game. Each shipped template has to give an empty error list. Level1's components are
 * then edited in memory, and the same check has to return the exact messages in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "App/ShippedLevels.h"
#include "CoreSdk/AutoBattlers/Menu/MenuTabPopup.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Loading/Levels/MenuBuilder.h"
#include "GameCore/Game/Scripts/CheatPanel/OpenCheatPanelPattern.h"
#include "GameCore/Game/Scripts/CheatPanel/TimeScaleButton.h"

using namespace AppTesting;
using GameCore::Game::Loading::Levels::CheckMenu;
using Platform::SceneObject;
namespace Cheats = GameCore::Game::Scripts::CheatPanel;

namespace {

class MenuDataTest : public GameTest {};

// The shipped levels name existing screens; a broken copy names each fault.
TEST_F(MenuDataTest, ShippedMenusPassAndBrokenOnesAreNamed) {
    Platform::Engine engine;
    GameCore::Game::Loading::GameContent::Register(engine);
    auto check = [](const SceneObject& level) {
        std::vector<std::string> errors;
        CheckMenu(level, errors);
        return errors;
    };
    for (const auto& config : ShippedLevels()) {
        const std::string name = config->levelTemplate.name();
        SceneObject* level = engine.templates().Get(name);
        ASSERT_NE(level, nullptr) << name;
        const auto errors = check(*level);
        // The streamed message is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(errors.empty()) << name << ": " << errors.front();
    }

    // The edits go into the object the engine handed out, so this part must follow the loop that
    // expects no errors.
    SceneObject& level = *engine.templates().Get("Level1");
    auto* tab = level.GetComponentInChildren<CoreSdk::AutoBattlers::Menu::MenuTabPopup>(true);
    auto* opener = level.GetComponentInChildren<Cheats::OpenCheatPanelPattern>(true);
    auto* speed = level.GetComponentInChildren<Cheats::TimeScaleButton>(true);
    ASSERT_TRUE(tab && opener && speed);
    tab->_popupName = "Shop";
    opener->_popupId = "Debug";
    opener->_clicksCount = 0;
    const std::vector<std::string> errors = check(level);
    const std::vector<std::string> expected{
        "menu tab LevelTab names no screen popup \"Shop\"",
        "cheat panel opener CheatPanelOpener names no screen popup \"Debug\"",
        "cheat panel opener CheatPanelOpener needs at least one tap"};
    EXPECT_EQ(errors, expected);
    // Zero and a negative scale are each refused. The three faults above are still in place, so
    // either scale makes four errors.
    for (const float scale : {0.f, -1.f}) {
        speed->_timeScale = scale;
        EXPECT_EQ(check(level).size(), expected.size() + 1) << scale;
    }
}

}  // namespace
