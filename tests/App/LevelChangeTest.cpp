/*
 * Boots a headless game and checks how it moves from one level to the next: when the next root is
 * prepared, started, replaced or dropped. LevelLoader::PrepareAsync builds a root ahead of time
 * and leaves it switched off as the loader's cashed object, and NextLevel makes a root current.
 * The index in LevelManager decides which level is spawned, so tests set it before they call
 * NextLevel and then step frames until the game is idle before looking at the outcome. The later
 * tests write asset folders of their own to check failed changes, failed boots and the refusal of
 * bad level lists and configs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "App/PreparedSaver.h"
#include "CoreSdk/AssetFolder.h"
#include "GameCore/Game/Loading/GameContent.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Level/LevelManager.h"
#include "GameCore/Game/Scripts/Level/LevelSpawner.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "Platform/Core/Log.h"
#include "Platform/Tweening/Tweens.h"

using namespace AppTesting;
using GameCore::Game::Scripts::Level::LevelManager;
using GameCore::Game::Scripts::Level::LevelSpawner;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Any test that uses this list needs a config for each of the three paths; the missing-config test
// writes only the first two and expects the third to be named.
constexpr const char* kLevelList = R"({"levels": ["Levels/Level1", "Levels/Level2", "Levels/Level3"]})";

// The start amount is ten times n, so n = 3 gives the 30 that the failed-change test later finds
// as soft currency. The waves stay null until WriteLevel fills them in; tests that expect a
// refusal write this text as it is. The id goes into the JSON unescaped, so pass one without
// quotes or backslashes.
std::string LevelJson(const std::string& id, int n) {
    return R"({"id": ")" + id + R"(", "name": "Level )" + std::to_string(n) + R"(", "startAmount": )" +
           std::to_string(n * 10) + R"(, "levelTemplate": "Level)" + std::to_string(n) +
           R"(", "waves": null})";
}

// A playable level under `id`: the shipped first level's waves and layout with a config of its
// own (every listed level needs its layout), beside the shipped items, perks and talents.
void WriteLevel(const AssetsTesting::AssetFolder& assets, const std::string& path, const std::string& id,
                int n) {
    // Takes a resource name without its extension. A file that cannot be opened gives an empty
    // string, on which the JSON parse below throws.
    const auto read = [](const std::string& resource) {
        std::ifstream in(std::filesystem::path(SHOPLANES_ASSETS_DIR) / (resource + ".json"),
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::filesystem::path shipped(SHOPLANES_ASSETS_DIR);
    // Level configs, shop layouts and the level list are left out because the tests supply those
    // themselves. Each call repeats the same copy, so writing three levels still leaves one set of
    // shared files.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
        const std::filesystem::path file = entry.path().lexically_relative(shipped);
        // The first path component is the folder for a nested file, such as Levels for
        // Levels/Level1.json, but the file name itself for a file at the top, which is why
        // LevelList.json is compared with its extension.
        const std::string top = file.begin()->string();
        if (!entry.is_regular_file() || file.extension() != ".json" || top == "Levels" || top == "Shop" ||
            top == "LevelList.json")
            continue;
        // Resource names carry no extension: a top-level file keeps only its stem, and a nested
        // one keeps its folders joined with forward slashes on every platform.
        const std::string resource = file.parent_path().empty()
                                         ? file.stem().string()
                                         : (file.parent_path() / file.stem()).generic_string();
        assets.Write(resource, read(resource));
    }
    nlohmann::json config = nlohmann::json::parse(LevelJson(id, n));
    config["waves"] = nlohmann::json::parse(read("Levels/Level1"))["waves"];
    assets.Write(path, config.dump());
    // The layout is stored under the level's id while the config is stored under its path, so the
    // path Levels/Level2 with the id Level2 needs Shop/Level2.
    assets.Write("Shop/" + id, read("Shop/Level1"));
}

class LevelChangeTest : public GameTest {
protected:
    // A failed ASSERT leaves a test early, so the log is switched back on here and not at the end
    // of each test that quiets it.
    void TearDown() override { Platform::Log::Quiet(false); }

    // Level roots alive in the loading scene (the running one and any prepared one).
    static int LevelRoots(HeadlessGame& game) {
        // A root is recognised by its LevelSpawner and is skipped once its destruction is pending,
        // even if the scene still lists it. Switched-off roots do count, so a prepared root left
        // behind after a change shows up as 2.
        int count = 0;
        for (Platform::Scene* scene : game.engine().scenes().loadedScenes()) {
            for (const auto& root : scene->roots()) {
                if (root && !root->destroyPending() && root->GetComponent<LevelSpawner>()) ++count;
            }
        }
        return count;
    }
    // Accepts null and passes it on, so callers assert that the root exists before they use the
    // result.
    static const LevelSpawner* Spawner(const SceneObject* root) {
        return root ? root->GetComponent<LevelSpawner>() : nullptr;
    }
};

TEST_F(LevelChangeTest, APreparedRootWaitsSwitchedOffAndStartsAtOnce) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    LevelLoader& loader = *game->levelLoader();
    // Taken before the call, so the 45-frame minimum covers the whole wait: 0.75 s at 60 frames a
    // second is 45 frames. The limit of 200 frames leaves room for the spawning that follows.
    const long from = game->engine().time().frameCount;
    Platform::Task<void> prepare = LevelLoader::PrepareAsync(0.75f);
    ASSERT_TRUE(game->engine().StepUntil([&prepare] { return prepare.IsCompleted(); }, 200));
    EXPECT_GE(game->engine().time().frameCount - from, 45);  // 0.75 s of real time first
    Ref<SceneObject> prepared(loader.cashedLevelObject());
    ASSERT_TRUE(prepared);
    EXPECT_FALSE(prepared->activeSelf());
    // The level is already instantiated under the inactive root; only its start is left for the
    // change.
    ASSERT_NE(Spawner(prepared.get())->levelInstance(), nullptr);
    EXPECT_TRUE(LevelLoader::PrepareAsync(0.f).IsCompleted());  // one waits already: nothing
    EXPECT_EQ(loader.cashedLevelObject(), prepared.get());

    // Marks where the steps of the change begin, so those of the boot and of the preparation are
    // not compared.
    const std::size_t before = game->steps().size();
    // A Ref turns false when its object is destroyed, so the check two frames later does not go
    // through a dangling pointer.
    Ref<SceneObject> old(loader.currentLevelObject());
    const long called = game->engine().time().frameCount;
    LevelLoader::NextLevel().Forget();
    // The despawn: every tween killed at once, the old root off a frame later and destroyed a
    // frame after that, when the prepared root starts.
    EXPECT_TRUE(old->activeSelf());
    game->engine().Step();
    EXPECT_FALSE(old->activeSelf());
    game->engine().Step();
    EXPECT_FALSE(old);
    ASSERT_TRUE(RunUntilIdle(*game));
    // Spawning records steps of its own, which the reload test below relies on. The list starting
    // with Initialize Level therefore shows that the prepared root was used and no new one was
    // built.
    EXPECT_EQ(Captions(game->steps(), before),
              (std::vector<std::string>{"Initialize Level", "Launch", "Completing", "Completing"}));
    // The first step of the change falls on the frame that destroys the old root: called + 1
    // switches it off, called + 2 destroys it and starts the prepared one.
    EXPECT_EQ(game->steps()[before].frame, called + 2);
    EXPECT_EQ(loader.currentLevelObject(), prepared.get());
    EXPECT_EQ(loader.cashedLevelObject(), nullptr);
    EXPECT_TRUE(prepared->activeInHierarchy());
    EXPECT_EQ(LevelRoots(*game), 1);
}

TEST_F(LevelChangeTest, APreparedRootOfAnOutdatedLevelIndexIsReplaced) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    LevelLoader& loader = *game->levelLoader();
    Platform::Task<void> prepare = LevelLoader::PrepareAsync(0.f);
    ASSERT_TRUE(game->engine().StepUntil([&prepare] { return prepare.IsCompleted(); }, 100));
    Ref<SceneObject> stale(loader.cashedLevelObject());
    ASSERT_TRUE(stale);
    // The spawner remembers the index it was spawned for, which is what lets an outdated root be
    // told from a usable one.
    EXPECT_EQ(Spawner(stale.get())->spawnedIndex(), 0);

    // A victory after the defeat that prepared it raises the index on the same popup.
    LevelManager::levelIndex().value(1);
    // The waiting root belongs to index 0 while the index is now 1, so the loader has to discard
    // it and spawn Level2 instead of starting what it has.
    LevelLoader::NextLevel().Forget();
    ASSERT_TRUE(RunUntilIdle(*game));
    game->engine().Step();  // the stale root's destruction ends with its frame
    EXPECT_FALSE(stale);
    ASSERT_NE(game->level(), nullptr);
    EXPECT_EQ(game->level()->id(), "Level2");
    // The right id alone would not reveal a stale root left in the scene; the count does.
    EXPECT_EQ(LevelRoots(*game), 1);
}

TEST_F(LevelChangeTest, ALevelEndStartsAPreparedRootWhosePropertiesSave) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    LevelLoader& loader = *game->levelLoader();
    // Raised before the preparation, so the root is built for Level2 and still matches the index
    // when the change comes, unlike in the test above.
    LevelManager::levelIndex().value(1);
    Platform::Task<void> prepare = LevelLoader::PrepareAsync(0.f);
    ASSERT_TRUE(game->engine().StepUntil([&prepare] { return prepare.IsCompleted(); }, 100));
    Ref<SceneObject> prepared(loader.cashedLevelObject());
    ASSERT_TRUE(prepared);
    // The saver joins the root while it waits switched off and the first level is still current.
    // The 1 read from Level2's file below shows that such a root saves under its own level.
    prepared->AddComponent<PreparedSaver>().Use("Level2");

    LevelLoader::NextLevel().Forget();
    ASSERT_TRUE(RunUntilIdle(*game));
    EXPECT_EQ(loader.currentLevelObject(), prepared.get());
    EXPECT_EQ(Disk<int>(PreparedSaver::kKey, PreparedSaver::File("Level2"), 0), 1);
    game->Quit();
    game.reset();
    // Read a second time because quitting and destroying the game must neither lose nor overwrite
    // the saved value.
    EXPECT_EQ(Disk<int>(PreparedSaver::kKey, PreparedSaver::File("Level2"), 0), 1);
}

TEST_F(LevelChangeTest, APreparationOvertakenByAChangeIsDropped) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    LevelLoader& loader = *game->levelLoader();
    Platform::Task<void> prepare = LevelLoader::PrepareAsync(0.75f);
    // The first preparation is still in its 0.75 s wait here. When it wakes it has to give up, or
    // it would leave a second root that no change is going to start.
    LevelLoader::NextLevel().Forget();  // prepares its own root at once
    // An idle game is not enough as a condition, since the change can settle before the 45 frames
    // of the overtaken preparation are over.
    ASSERT_TRUE(game->engine().StepUntil([&] { return prepare.IsCompleted() && Idle(*game); }, 200));
    game->engine().Step();
    EXPECT_EQ(loader.cashedLevelObject(), nullptr);
    EXPECT_EQ(LevelRoots(*game), 1);
    EXPECT_FALSE(loader.isPreparing());
}

// The end screen prepares the next root 0.75 s (45 frames) after it opens and the reload changes
// the level 350 ms (21 frames) after its click: clicks from the opening frame to 45 frames later
// land the change before the preparation begins, while it spawns and after it has ended. Each
// starts the level the raised index names, once.
TEST_F(LevelChangeTest, AReloadAtAnyMomentOfTheEndScreensPreparationStartsTheNextLevel) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    LevelLoader& loader = *game->levelLoader();
    // The index keeps rising over the 46 rounds, so IndexToPlay needs the number of levels to
    // bring it back to a position in this list.
    const auto configs = GameCore::Game::Loading::GameContent::LoadLevelConfigs();
    // Where each change found the preparation: waiting, spawning the root, or done.
    std::set<std::string> moments;
    // One game goes through all the rounds, each starting from the level the previous one left. A
    // click at frame 0 changes the level near frame 21, before the preparation begins at 45; a
    // click near frame 24 meets the spawning; a click at frame 45 lands near frame 66, after it
    // has ended.
    for (int frames = 0; frames <= 45; ++frames) {
        SCOPED_TRACE("clicked " + std::to_string(frames) + " frames after the end screen opened");
        Ref<SceneObject> old(loader.currentLevelObject());
        game->level()->Complete();
        ASSERT_FALSE(CoreSdk::Core::Modules::Get<Game::Level::LevelCompletePopup>()->isHidden());
        // Spawning adds steps, so an unchanged count later means that the preparation is still
        // waiting.
        const std::size_t shown = game->steps().size();
        game->engine().StepFrames(frames);
        auto* reload = CoreSdk::Core::Modules::Get<GameCore::Game::Scripts::Misc::ReloadLevelButton>();
        ASSERT_NE(reload, nullptr);
        reload->Click();
        std::string moment;
        ASSERT_TRUE(game->engine().StepUntil(
            [&] {
                // Recorded once, at the first check that sees the change under way; later frames
                // would show the loader's own progress and not what the change found.
                if (moment.empty() && loader.isLoadingLevel()) {
                    if (loader.cashedLevelObject()) {
                        moment = "prepared";
                    } else {
                        moment = game->steps().size() == shown ? "waiting" : "spawning";
                    }
                }
                return Idle(*game);
            },
            600));
        // If no change was ever seen, the empty string goes into the set and the comparison after
        // the loop fails.
        moments.insert(moment);
        game->engine().Step();  // a dropped root goes at the end of its frame
        EXPECT_FALSE(old);
        ASSERT_NE(game->level(), nullptr);
        const int index =
            LevelSpawner::IndexToPlay(LevelManager::levelIndex().value(), static_cast<int>(configs.size()));
        EXPECT_EQ(game->level()->id(), configs[static_cast<std::size_t>(index)]->id);
        EXPECT_TRUE(loader.currentLevelObject()->activeInHierarchy());
        EXPECT_EQ(loader.cashedLevelObject(), nullptr);
        EXPECT_EQ(LevelRoots(*game), 1);
    }
    // Guards the test itself: if the timings shift so that the clicks miss one of the three
    // phases, this fails although every round passed.
    EXPECT_EQ(moments, (std::set<std::string>{"waiting", "spawning", "prepared"}));
}

TEST_F(LevelChangeTest, NextLevelTwiceInOneFrameStartsOneChange) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    const std::size_t before = game->steps().size();
    Platform::Task<void> first = LevelLoader::NextLevel();
    Platform::Task<void> second = LevelLoader::NextLevel();
    EXPECT_FALSE(first.IsCompleted());
    // The second call finds a change under way and returns a finished task at once, so its
    // completion does not mean that the new level has started.
    EXPECT_TRUE(second.IsCompleted());
    ASSERT_TRUE(RunUntilIdle(*game));
    const auto captions = Captions(game->steps(), before);
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Initialize Level"), 1);
    EXPECT_EQ(LevelRoots(*game), 1);
}

TEST_F(LevelChangeTest, TheDespawnKillsEveryTweenOfTheGame) {
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    bool fired = false;
    // Due after 0.2 s, but the change begins in the same frame and kills it before it can fire.
    Platform::Tweening::Tweens::DelayedCall(0.2f, [&fired] { fired = true; });
    LevelLoader::NextLevel().Forget();
    ASSERT_TRUE(RunUntilIdle(*game));
    // Another 0.5 s goes well past the 0.2 s delay, so a surviving tween would have fired by now.
    game->Run(0.5);
    EXPECT_FALSE(fired);
}

TEST_F(LevelChangeTest, AFailedChangeEndsAndALaterChangeRuns) {
    AssetsTesting::AssetFolder assets;
    assets.Write("LevelList", kLevelList);
    WriteLevel(assets, "Levels/Level1", "Level1", 1);
    WriteLevel(assets, "Levels/Level2", "Level2", 2);
    WriteLevel(assets, "Levels/Level3", "Level3", 3);
    auto game = Booted();
    ASSERT_TRUE(RunUntilIdle(*game));
    LevelLoader& loader = *game->levelLoader();

    // Every level passed its checks at boot; the assets vanish before the next root is built.
    Platform::Log::Quiet(true);
    // Compared as a difference, so errors counted earlier do not matter and the failed change must
    // log exactly one.
    const int errors = Platform::Log::errorCount();
    Platform::Assets::root(assets.path() / "gone");
    LevelManager::levelIndex().value(1);
    LevelLoader::NextLevel().Forget();
    // Waits for the loader and not for an idle game, because this change ends without a current
    // level.
    ASSERT_TRUE(game->engine().StepUntil([&loader] { return !loader.isLoadingLevel(); }, 200));
    Platform::Assets::root(assets.path());
    EXPECT_EQ(Platform::Log::errorCount(), errors + 1);
    EXPECT_NE(Platform::Log::lastError().find("level change failed"), std::string::npos);
    EXPECT_NE(Platform::Log::lastError().find("the level list"), std::string::npos)
        << Platform::Log::lastError();
    EXPECT_TRUE(loader.lastChangeFailed());
    EXPECT_EQ(loader.currentLevelObject(), nullptr);
    game->engine().Step();
    EXPECT_EQ(LevelRoots(*game), 0);  // the half-prepared root went with the error

    // Index 2 is the third listed level. Going there, and not back to Level2, shows that the later
    // change follows the present index and not the one that failed.
    LevelManager::levelIndex().value(2);
    LevelLoader::NextLevel().Forget();
    ASSERT_TRUE(RunUntilIdle(*game));
    EXPECT_FALSE(loader.lastChangeFailed());
    ASSERT_NE(game->level(), nullptr);
    EXPECT_EQ(game->level()->id(), "Level3");
    EXPECT_FLOAT_EQ(game->softCurrency()->amount(), 30.f);
}

TEST_F(LevelChangeTest, ABootThatCannotStartALevelFails) {
    {
        // Checked with every level's data before the boot.
        AssetsTesting::AssetFolder assets;
        assets.Write("LevelList", kLevelList);
        WriteLevel(assets, "Levels/Level1", "", 1);
        WriteLevel(assets, "Levels/Level2", "Level2", 2);
        WriteLevel(assets, "Levels/Level3", "Level3", 3);
        // Boot is not called here: the refusal has to come out of MakeGame, before anything of the
        // level is built.
        try {
            MakeGame();
            ADD_FAILURE() << "a level without an id went unnoticed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Levels/Level1.json: /id: '' cannot name"),
                      std::string::npos)
                << e.what();
        }
    }
    AssetsTesting::AssetFolder assets;
    assets.Write("LevelList", kLevelList);
    WriteLevel(assets, "Levels/Level1", "Level1", 1);
    WriteLevel(assets, "Levels/Level2", "Level2", 2);
    WriteLevel(assets, "Levels/Level3", "Level3", 3);
    Platform::Log::Quiet(true);
    // The folder must be intact up to here, since MakeGame checks the data. Moving the root away
    // only afterwards makes Boot the call that fails.
    auto game = MakeGame();
    Platform::Assets::root(assets.path() / "gone");  // nothing to build the first level root from
    try {
        game->Boot();
        ADD_FAILURE() << "the boot went on without a level";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("the level list"), std::string::npos) << e.what();
    }
    Platform::Assets::root(assets.path());
    EXPECT_EQ(game->levelLoader()->currentLevelObject(), nullptr);
}

TEST_F(LevelChangeTest, MissingOrMalformedLevelConfigsAreReportedBeforeTheBoot) {
    {
        AssetsTesting::AssetFolder assets;
        assets.Write("LevelList", kLevelList);
        assets.Write("Levels/Level1", LevelJson("Level1", 1));
        assets.Write("Levels/Level2", LevelJson("Level2", 2));
        try {
            MakeGame();
            ADD_FAILURE() << "a missing config went unnoticed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Levels/Level3"), std::string::npos) << e.what();
        }
    }
    {
        AssetsTesting::AssetFolder assets;
        assets.Write("LevelList", kLevelList);
        assets.Write("Levels/Level1", LevelJson("Level1", 1));
        // The start amount is text where a number is required; the other fields are well formed,
        // so the message has to point at this one.
        assets.Write("Levels/Level2",
                     R"({"id": "Level2", "levelTemplate": "Level2", "startAmount": "many"})");
        assets.Write("Levels/Level3", LevelJson("Level3", 3));
        try {
            MakeGame();
            ADD_FAILURE() << "a malformed config went unnoticed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Levels/Level2.json: /startAmount type must be number"),
                      std::string::npos)
                << e.what();
        }
    }
}

// The level list names the levels in play order; a broken list or two levels with one id (which
// would share one save folder) stop the game before it boots.
TEST_F(LevelChangeTest, TheLevelListOrdersTheLevelsAndIsChecked) {
    {
        AssetsTesting::AssetFolder assets;
        // Level3 comes first, so index 0 plays it. Level2 is neither listed nor written, and the
        // boot does not miss it.
        assets.Write("LevelList", R"({"levels": ["Levels/Level3", "Levels/Level1"]})");
        WriteLevel(assets, "Levels/Level1", "Level1", 1);
        WriteLevel(assets, "Levels/Level3", "Level3", 3);
        auto game = Booted();
        ASSERT_TRUE(RunUntilIdle(*game));
        EXPECT_EQ(game->level()->id(), "Level3") << "the first listed level plays first";
    }
    // A null list means that no LevelList file is written at all. The message is a fragment that
    // the error has to contain, not its full text.
    struct Case {
        const char* list;
        const char* message;
    };
    for (const Case& c : {
             Case{nullptr, "is missing"},
             Case{R"({"levels": []})", "LevelList.json: /levels holds 0 entries, outside 1..1000"},
             Case{R"({"levels": "Levels/Level1"})", "LevelList.json: /levels must be a list, but is string"},
             Case{R"({"levels": ["Levels/Level1", 7]})",
                  "LevelList.json: /levels/1 must be a string, but is number"},
             Case{R"({"levels": ["Levels/Level1", ""]})",
                  "LevelList.json: /levels/1 is an empty level config path"},
             Case{R"({"level": ["Levels/Level1"]})",
                  "LevelList.json: /level is no known field (did you mean 'levels'?)"},
             Case{R"({"levels": ["Levels/Level1", "Levels/Level2"]})", "share the id 'Level1'"},
         }) {
        SCOPED_TRACE(c.list ? c.list : "no list");
        AssetsTesting::AssetFolder assets;
        if (c.list) assets.Write("LevelList", c.list);
        assets.Write("Levels/Level1", LevelJson("Level1", 1));
        // Carries the id Level1 on purpose of the last case, whose list is well formed and fails
        // only because two levels share an id. The other cases are refused for the list itself.
        assets.Write("Levels/Level2", LevelJson("Level1", 2));
        try {
            MakeGame();
            ADD_FAILURE() << "the level list was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
