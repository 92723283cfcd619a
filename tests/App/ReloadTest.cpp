#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "App/PreparedSaver.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "GameCore/Game/Scripts/Level/LevelManager.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "Platform/Core/Log.h"

using namespace AppTesting;
using GameCore::Game::Scripts::Misc::ReloadLevelButton;
using Marvek::Core::Saves::TheSaveProperty;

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

    std::vector<std::string> LevelFiles() const {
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

TEST_F(ReloadTest, TheDeleteIsRefusedForAnIdOutsideTheLevelFolders) {
    for (const char* id : {"", "CrossLevel", "../Saves", "Level1/.."}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(ReloadLevelButton::ClearLevelSaves(id), std::invalid_argument);
    }
}

}  // namespace
