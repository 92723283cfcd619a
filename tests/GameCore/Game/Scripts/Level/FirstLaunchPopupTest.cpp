/*
 * Wires a first launch popup by hand and plays real taps on its start button. The content, texts,
 * button and level are assigned before Initialize, then Show fills in the level name. A tap raises
 * onLaunch and hides the popup, and a second round checks that it can be reused.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../../../../Platform/UI/UiTestObjects.h"
#include "GameCore/Game/Scripts/Level/FirstLaunchPopup.h"
#include "Platform/Core/Engine.h"
#include "Platform/Input/ScriptedInput.h"

using Game::Level::FirstLaunchPopup;
using GameCore::Game::Scripts::Level::GameLevel;
using GameCore::Game::Scripts::Level::LevelConfig;
using Platform::SceneObject;

TEST(FirstLaunchPopupTest, ShowsTheLevelNameAndItsStartButtonLaunchesAndClosesOnce) {
    Platform::Engine engine;
    auto config = std::make_shared<LevelConfig>();
    config->name = "Level 3";
    auto& level = SceneObject::Create("level").AddComponent<GameLevel>();
    level._config = config;

    SceneObject& canvas = UiTest::MakeCanvas("canvas");
    SceneObject& o = SceneObject::CreateChild(canvas, "popup", true);
    auto& popup = o.AddComponent<FirstLaunchPopup>();
    SceneObject& content = SceneObject::CreateChild(o, "content", true);
    popup._content = Platform::Ref(&content);
    popup._graphic =
        Platform::Ref(&SceneObject::CreateChild(content, "body", true).AddComponent<Platform::CanvasGroup>());
    popup._levelNameText =
        Platform::Ref(&SceneObject::CreateChild(content, "name", true).AddComponent<Platform::Label>());
    int clicks = 0;
    // The button helper counts taps in clicks independently of the popup, which separates a missed
    // tap from a missing launch.
    popup._startButton = Platform::Ref(&UiTest::MakeButton(content, "start", clicks));
    popup.level = Platform::Ref(&level);
    popup.Initialize();
    int launches = 0;
    popup.onLaunch.On([&launches] { ++launches; });

    popup.Show();
    EXPECT_EQ(popup._levelNameText->text(), "Level 3");
    // Time passes before the tap so that the popup has been shown for a while and its button can
    // take input.
    engine.StepSeconds(0.4);
    auto& driver = Platform::ScriptedInput::current();
    ASSERT_TRUE(driver.TapUi(popup._startButton->sceneObject()));
    // Runs the queued touch to its end, so the launch count and the hidden state below are final.
    ASSERT_TRUE(driver.RunUntilIdle(engine));
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(popup.isHidden());
    EXPECT_EQ(popup.id(), "FirstLaunchPopup");

    // Shown again: the listener is back, once.
    popup.Show();
    engine.StepSeconds(0.4);
    ASSERT_TRUE(driver.TapUi(popup._startButton->sceneObject()));
    ASSERT_TRUE(driver.RunUntilIdle(engine));
    // The total is 2 after two rounds; a listener added again by Show without being removed on
    // closing would have made it 3.
    EXPECT_EQ(launches, 2);
    EXPECT_EQ(clicks, 2);
}
