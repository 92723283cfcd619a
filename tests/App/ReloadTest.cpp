#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "App/PreparedSaver.h"
#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "GameCore/Game/Scripts/Level/Fx/LevelRewardView.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Level/LevelManager.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/UI/Button.h"

using namespace AppTesting;
using GameCore::Game::Scripts::Misc::ReloadLevelButton;
using Marvek::Core::Saves::TheSaveProperty;
using Marvek::Core::Utilities::SavePaths;

namespace {

constexpr const char* kLevelFolder = "Saves/Level1";

// Writes a level save whenever the old root switches it off and when it is destroyed, the way a
// level object that saves on its way out would.
class LateWriter : public Platform::Component {
    PLATFORM_OBJECT(LateWriter, Platform::Component)

protected:
    void OnDisable() override { Write("WrittenOnDisable"); }
    void OnDestroy() override { Write("WrittenOnDestroy"); }

private:
    static void Write(const std::string& key) {
        TheSaveProperty<int> late(key, "Saves/Level1/Late.save", 0);
        late.value(1);
    }
};

class ReloadTest : public GameTest {
protected:
    static ReloadLevelButton& Button() {
        auto* button = CoreSdk::Core::Modules::Get<ReloadLevelButton>();
        if (!button) throw std::runtime_error("no reload button");
        return *button;
    }
    static void Click() { Button().button()->onClick.Dispatch(); }

    // The end screen's own control for the next level, which relays to the level's reload button.
    static Platform::SceneObject* EndScreenReload() {
        auto* popup = CoreSdk::Core::Modules::Get<Game::Level::LevelCompletePopup>();
        if (!popup) return nullptr;
        for (auto* t : popup->sceneObject().GetComponentsInChildren<Platform::Transform>(true)) {
            if (t->sceneObject().name() == "ReloadButton") return &t->sceneObject();
        }
        return nullptr;
    }
    static bool TakesTaps(const Platform::SceneObject& o) {
        const auto* b = o.GetComponent<Platform::Button>();
        return b && b->enabled() && b->interactable();
    }

    std::vector<std::string> LevelFiles() const {
        Platform::SaveFiles::Flush();
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(data.path() / kLevelFolder)) {
            files.push_back(e.path().filename().string());
        }
        return files;
    }
};

TEST_F(ReloadTest, AReloadDeletesOnlyTheLevelFolderAndTheNewRunStartsFresh) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    GameCore::Game::Scripts::Level::GameLevel* oldLevel = game->level();
    ASSERT_NE(oldLevel, nullptr);
    Platform::Ref<Platform::SceneObject> oldRoot(game->levelLoader()->currentLevelObject());

    // Progress of this level, and progress that lives outside its folder.
    game->softCurrency()->Earn(400.f);
    TheSaveProperty<int>("Perks", "Saves/Level1/Perks.save", 0).value(3);
    TheSaveProperty<float>("HardCurrencyAmount", "Saves/CrossLevel/Currencies.save", 0.f).value(25.f);
    TheSaveProperty<int>("Draws_Count", "Saves/Game/Talents.save", 0).value(4);
    TheSaveProperty<int>("LevelIndex", "Saves/CrossLevel/Default.save", 0).value(0);
    oldLevel->sceneObject().AddComponent<LateWriter>();

    int clicks = 0;
    Button().onClick.On([&clicks] { ++clicks; });
    const std::size_t stepsBefore = game->steps().size();
    Click();
    EXPECT_FALSE(OnDisk(kLevelFolder));
    Click();  // ignored: the reload already runs

    // The old root still runs under the loading screen and saves once more.
    game->engine().StepFrames(5);
    ASSERT_TRUE(oldRoot);
    TheSaveProperty<int>("Damage", "Saves/Level1/TowerDamage", 0).value(7);
    ASSERT_TRUE(OnDisk("Saves/Level1/TowerDamage"));

    ASSERT_TRUE(RunUntilIdle(*game));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(oldRoot);
    ASSERT_NE(game->level(), nullptr);
    EXPECT_EQ(game->level()->id(), "Level1");
    EXPECT_TRUE(game->level()->isFirstLaunch());
    EXPECT_FLOAT_EQ(game->softCurrency()->amount(), 100.f);
    // No root was waiting: the change prepared one first.
    EXPECT_EQ(Captions(game->steps(), stepsBefore),
              (std::vector<std::string>{"Loading Level", "Spawn Level", "Initialize Level", "Launch",
                                        "Completing", "Completing"}));

    // Only the new run's own first-launch flag is in the level folder.
    EXPECT_EQ(LevelFiles(), std::vector<std::string>{"LevelDefault.save"});
    EXPECT_FLOAT_EQ(Disk<float>("HardCurrencyAmount", "Saves/CrossLevel/Currencies.save", 0.f), 25.f);
    EXPECT_FLOAT_EQ(Disk<float>("SoftCurrencyAmount", "Saves/CrossLevel/Currencies.save", 0.f), 100.f);
    EXPECT_EQ(Disk<int>("Draws_Count", "Saves/Game/Talents.save", 0), 4);
    EXPECT_TRUE(OnDisk("Saves/App/Analytics.save"));

    // The saves flushed at quit write what the new run read, never the old level's values.
    game->Quit();
    game.reset();
    EXPECT_FALSE(OnDisk("Saves/Level1/Late.save"));
    EXPECT_FLOAT_EQ(Disk<float>("Damage", "Saves/Level1/TowerDamage", 0.f), 0.f);
    EXPECT_TRUE(Disk<std::vector<std::string>>("Perks", "Saves/Level1/Perks.save", {"missing"}).empty());
}

// Only the reloaded level's folder is cleared: a root prepared for another level, built before the
// reload, starts and saves.
TEST_F(ReloadTest, AReloadThatStartsARootPreparedForAnotherLevelKeepsItsSaves) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    LevelLoader& loader = *game->levelLoader();
    GameCore::Game::Scripts::Level::LevelManager::levelIndex().value(1);
    Platform::Task<void> prepare = LevelLoader::PrepareAsync(0.f);
    ASSERT_TRUE(game->engine().StepUntil([&prepare] { return prepare.IsCompleted(); }, 100));
    Platform::Ref<Platform::SceneObject> prepared(loader.cashedLevelObject());
    ASSERT_TRUE(prepared);
    prepared->AddComponent<PreparedSaver>().Use("Level2");

    Click();
    ASSERT_TRUE(RunUntilIdle(*game));
    EXPECT_EQ(loader.currentLevelObject(), prepared.get());
    ASSERT_NE(game->level(), nullptr);
    EXPECT_EQ(game->level()->id(), "Level2");
    EXPECT_EQ(Disk<int>(PreparedSaver::kKey, PreparedSaver::File("Level2"), 0), 1);
    EXPECT_TRUE(OnDisk("Saves/Level2/LevelDefault.save"));
}

TEST_F(ReloadTest, AReloadWhileTheButtonIsBlockedDoesNothing) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    Platform::Ref<Platform::SceneObject> root(game->levelLoader()->currentLevelObject());
    Marvek::Core::Utilities::Blocker& blocker = Button().blocker;
    Platform::Object tutorial;
    blocker.Add(tutorial);
    int clicks = 0;
    Button().onClick.On([&clicks] { ++clicks; });
    Click();
    game->engine().StepFrames(60);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(root);
    EXPECT_TRUE(OnDisk("Saves/Level1/LevelDefault.save"));
    blocker.Remove(tutorial);
}

// Both controls that reload (the HUD's and the end screen's) take taps only while the button is
// free, so a tap can never be swallowed by a hold: a player sees the button held and taps again.
TEST_F(ReloadTest, TheReloadControlsTakeNoTapsWhileTheButtonIsHeld) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    game->level()->Complete();
    game->Run(1.0);
    CoreSdk::Core::Modules::Get<Game::Level::LevelCompletePopup>()->rewardView()->Apply();
    game->Run(1.0);
    Platform::SceneObject& hud = Button().sceneObject();
    Platform::SceneObject* end = EndScreenReload();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->activeInHierarchy());
    EXPECT_TRUE(TakesTaps(hud));
    EXPECT_TRUE(TakesTaps(*end));

    Platform::Object tutorial;
    Platform::Object other;
    Button().blocker.Add(tutorial);
    Button().blocker.Add(other);
    EXPECT_FALSE(TakesTaps(hud));
    EXPECT_FALSE(TakesTaps(*end));
    Button().blocker.Remove(tutorial);
    EXPECT_FALSE(TakesTaps(*end)) << "another sender still holds it";
    Button().blocker.ClearAll();  // the talents tutorial's last step frees it so
    EXPECT_TRUE(TakesTaps(hud));
    EXPECT_TRUE(TakesTaps(*end));
}

// The end-screen tutorial of a first playthrough holds the reload from the screen's opening until
// it runs, 0.65 s after the reward is taken; with no draw in reach it then lets go. A tap in between
// used to be refused silently while the button looked ready, and the run never left the screen.
TEST_F(ReloadTest, TheEndScreenTutorialsHoldShowsAndATapAfterItStartsTheNextLevel) {
    WriteDisk<bool>("DrawTalentsTutorial", SavePaths::appDefaultFile(), false);
    WriteDisk<bool>("Tutorial_DrawTalent_completed", SavePaths::crossLevelDefaultFile(), false);
    WriteDisk<bool>("Tutorial_StartLevel_completed", SavePaths::crossLevelDefaultFile(), false);
    WriteDisk<int>("Draws_Count", SavePaths::gameDefaultFile(), 1000);  // no draw in reach
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    auto* draw = CoreSdk::Core::Modules::Get<CoreSdk::AutoBattlers::Talents::DrawTalentButton>();
    ASSERT_NE(draw, nullptr);
    Platform::Ref<Platform::SceneObject> old(game->levelLoader()->currentLevelObject());

    game->level()->Complete();
    game->Run(1.0);
    ASSERT_TRUE(Button().blocker.isBlocked()) << "the tutorial holds the reload";
    auto* popup = CoreSdk::Core::Modules::Get<Game::Level::LevelCompletePopup>();
    popup->rewardView()->Apply();
    ASSERT_FALSE(draw->HaveEnoughToDraw());
    Platform::SceneObject* end = EndScreenReload();
    ASSERT_NE(end, nullptr);
    auto& input = Platform::ScriptedInput::current();
    // A tap whenever the control takes one, as a player would.
    bool tapped = false;
    for (int frame = 0; frame < 120 && !tapped; ++frame) {
        EXPECT_EQ(TakesTaps(*end), !Button().blocker.isBlocked()) << "frame " << frame;
        if (end->activeInHierarchy() && TakesTaps(*end)) {
            ASSERT_TRUE(input.TapUi(*end));
            ASSERT_TRUE(input.RunUntilIdle(game->engine()));
            tapped = true;
        }
        game->engine().Step();
    }
    ASSERT_TRUE(tapped) << "the tutorial never let go";
    ASSERT_TRUE(game->engine().StepUntil([&] { return !old; }, 600)) << "the tap started no level";
    ASSERT_TRUE(RunUntilIdle(*game));
    EXPECT_EQ(game->level()->id(), "Level2");
}

TEST_F(ReloadTest, TheDeleteIsRefusedForAnIdOutsideTheLevelFolders) {
    for (const char* id : {"", "CrossLevel", "../Saves", "Level1/.."}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(ReloadLevelButton::ClearLevelSaves(id), std::invalid_argument);
    }
}

}  // namespace
