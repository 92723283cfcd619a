/*
 * Drives the cheat panel's openers with scripted taps on real buttons, and the speed-up button by
 * calling its click handler. The unlock is reached through static functions and is also written to
 * the save files, so it could carry over from test to test. The fixture therefore gives each test
 * its own data folder and clears the save cache before and after it.
 */
#include <gtest/gtest.h>

#include "../../../../Platform/UI/UiTestObjects.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "CoreSdk/Core/UI/Popups/PopupFixture.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "CoreSdk/TempDataFolder.h"
#include "GameCore/Game/Scripts/CheatPanel/OpenCheatPanelPattern.h"
#include "GameCore/Game/Scripts/CheatPanel/TimeScaleButton.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/Saves/SaveFiles.h"

using namespace PopupTest;
using GameCore::Game::Scripts::CheatPanel::OpenCheatPanelPattern;
using GameCore::Game::Scripts::CheatPanel::TimeScaleButton;

namespace {

class CheatPanelTest : public PopupsFixture {
protected:
    // The cache and the data path come before the base SetUp, so whatever that reads from the
    // saves already comes from the temporary folder.
    void SetUp() override {
        Marvek::Core::Saves::SavesStorage::ClearCash();
        Platform::SaveFiles::dataPath(data.path());
        PopupsFixture::SetUp();
    }
    void TearDown() override { Marvek::Core::Saves::SavesStorage::ClearCash(); }
    // With `pattern` set, taps on the button count toward the unlock; without it the button just
    // opens the panel once it is unlocked.
    OpenCheatPanelPattern& MakeOpener(const std::string& name, bool pattern, glm::vec2 at) {
        Platform::Button& b = UiTest::MakeButton(*canvas, name, clicks, at);
        b.sceneObject().AddComponent<CoreSdk::Core::Utilities::UiButton>();
        auto& opener = b.sceneObject().AddComponent<OpenCheatPanelPattern>();
        opener._popupId = "LogPopup";
        opener._patternButton = pattern;
        return opener;
    }
    // Runs the engine until the input is used up, so callers can check the result at once. A
    // failed ASSERT here leaves only this helper, and the test goes on.
    void Tap(const OpenCheatPanelPattern& opener) {
        auto& driver = Platform::ScriptedInput::current();
        ASSERT_TRUE(driver.TapUi(opener.sceneObject()));
        ASSERT_TRUE(driver.RunUntilIdle(engine));
    }
    // Flushes first, so the answer is what reached the file; a missing key reads as false.
    bool SavedUnlock() {
        Platform::SaveFiles::Flush();
        // Spelled out: a renamed key would lock every developer out of the panel unnoticed.
        return Platform::SaveFiles::LoadDirect<bool>(
            "CheatPanelOpened", false, Marvek::Core::Utilities::SavePaths::crossLevelDefaultFile());
    }

    TestSupport::TempDataFolder data;
    int clicks = 0;
};

}  // namespace

TEST_F(CheatPanelTest, TheFifthPatternTapUnlocksTheSixthOpensAndAnyOpenerOpensOnceUnlocked) {
    LogPopup& panel = MakePopup("cheats");
    OpenCheatPanelPattern& pattern = MakeOpener("pattern", true, {0.f, 600.f});
    OpenCheatPanelPattern& plain = MakeOpener("plain", false, {0.f, 200.f});
    pattern._clicksCount = 5;
    Start();
    ASSERT_EQ(pattern.popupStorage.get(), &storage());

    Tap(plain);
    // One tap short of the five needed. The tap on the plain button must not count, or the panel
    // would be unlocked here already.
    for (int i = 0; i < 4; ++i) Tap(pattern);
    EXPECT_FALSE(OpenCheatPanelPattern::cheatPanelActivated());
    pattern.sceneObject().SetActive(false);
    pattern.sceneObject().SetActive(true);
    EXPECT_EQ(pattern.clicks(), 0) << "taps count from each switch-on";
    // Had the four earlier taps survived the switch-off, the first of these would unlock and the
    // next would open the panel.
    for (int i = 0; i < 5; ++i) Tap(pattern);
    EXPECT_TRUE(OpenCheatPanelPattern::cheatPanelActivated());
    EXPECT_TRUE(SavedUnlock());
    EXPECT_TRUE(panel.isHidden()) << "the unlocking tap does not open the panel";

    Tap(pattern);
    EXPECT_FALSE(panel.isHidden());
    engine.StepSeconds(0.5);
    panel.Hide();
    engine.StepSeconds(0.5);
    Tap(plain);
    EXPECT_FALSE(panel.isHidden());
}

TEST_F(CheatPanelTest, TheUnlockBelongsToTheRunningEngine) {
    OpenCheatPanelPattern::cheatPanelActivated(true);
    EXPECT_TRUE(SavedUnlock());
    {
        Platform::Engine other;             // a later run of the game in this process, on a fresh data folder
        TestSupport::TempDataFolder fresh;  // a save session of its own
        Marvek::Core::Saves::SavesStorage::ClearCash();
        Platform::SaveFiles::dataPath(fresh.path());
        // Still set for the fixture's engine in this same process, yet it must read as locked
        // under the new one.
        EXPECT_FALSE(OpenCheatPanelPattern::cheatPanelActivated());
    }
}

TEST_F(CheatPanelTest, SpeedUpScalesProductionAndWalkingThroughModifiersAndTogglesBackExactly) {
    auto world = std::make_shared<GameCore::Game::Scripts::Containers::World>();
    auto& o = Platform::SceneObject::CreateChild(*level, "cheat", true);
    auto& mover = o.AddComponent<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>();
    auto& button = o.AddComponent<TimeScaleButton>();
    button.world = Platform::Ref(world.get());
    button.entitiesMovement = Platform::Ref(&mover);
    const float production = world->producersContainer.speed.Calculate(10.f);
    const float walking = mover.speed().Calculate(2.f);

    button.OnClick();
    // The factor is 2.5: walking is multiplied by it, the producers' value divided (1 / 2.5 =
    // 0.4). With no other modifiers, 2 becomes 5 and 10 becomes 4.
    EXPECT_NEAR(world->producersContainer.speed.Calculate(10.f), production * 0.4f, 1e-4f);
    EXPECT_NEAR(mover.speed().Calculate(2.f), walking * 2.5f, 1e-4f);
    // The speed-up must leave the engine's global time scale alone.
    EXPECT_EQ(Platform::Time::timeScale(), 1.f);
    button.OnClick();
    // Compared exactly: the modifiers have to be taken away, as multiplying back by the inverse
    // could leave a rounding error.
    EXPECT_EQ(world->producersContainer.speed.Calculate(10.f), production);
    EXPECT_EQ(mover.speed().Calculate(2.f), walking);

    button._timeScale = 0.f;
    button.OnClick();
    EXPECT_FALSE(button.speedUp()) << "a scale of 0 is refused";
    EXPECT_EQ(world->producersContainer.speed.Calculate(10.f), production);
}
