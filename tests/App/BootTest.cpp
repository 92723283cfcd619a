#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyDisplay.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "GameCore/Game/Scripts/Level/LevelLabel.h"
#include "GameCore/Game/Scripts/Level/LevelSpawner.h"
#include "Platform/Application/Application.h"
#include "Platform/Devices/PublisherSdk.h"
#include "Platform/Saves/SaveFileDisk.h"
#include "Platform/Saves/SaveFiles.h"

using namespace AppTesting;
using CoreSdk::Core::Api::CallbackExecutor;
using CoreSdk::Core::Modules::SceneModulesContainer;
using GameCore::Game::Scripts::Level::GameLevel;
using GameCore::Game::Scripts::Level::LevelSpawner;

namespace {

constexpr const char* kLevel1Default = "Saves/Level1/LevelDefault.save";
constexpr const char* kCurrencies = "Saves/CrossLevel/Currencies.save";
constexpr const char* kCrossLevelDefault = "Saves/CrossLevel/Default.save";

class BootTest : public GameTest {};

// What the level start has done by the time a step is shown.
struct Seen {
    std::string caption;
    float progress;
    // True only when the active container is the one on the current level's root, so another
    // container's run does not count.
    bool containerRan;
    bool callbacksReleased;
};

TEST_F(BootTest, TheBootShowsEveryStepInOrderAndStartsTheSavedLevel) {
    auto game = MakeGame();
    std::vector<Seen> seen;
    // The state is sampled while each step is on show; after Boot returns, only the final state
    // could be seen.
    game->Boot([&](const LoadingStep& step) {
        // The earliest steps come before there is a level object, so each link is tested for null
        // and counts as "not run yet".
        const auto* root = game->levelLoader() ? game->levelLoader()->currentLevelObject() : nullptr;
        const auto* container = root ? root->GetComponent<SceneModulesContainer>() : nullptr;
        seen.push_back(Seen{step.caption, step.progress,
                            container && SceneModulesContainer::instance() == container,
                            CallbackExecutor::initialized()});
    });

    // The start completes the screen itself, then the level change and the boot complete it again.
    const std::vector<std::pair<std::string, float>> expected{
        {"Loading Environment", 0.1f}, {"Loading Level", 0.35f},    {"Spawn Level", 0.5f},
        {"Loading SDK", 0.6f},         {"Initialize Level", 0.65f}, {"Launch", 0.85f},
        {"Completing", 1.f},           {"Completing", 1.f},         {"Completing", 1.f}};
    // An assertion, because the loop and the checks after it index `seen` by position.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].caption, expected[i].first);
        EXPECT_FLOAT_EQ(seen[i].progress, expected[i].second);
    }
    // The root's container ran (injection and initializers) while the deferred callbacks were
    // still held back; they were released only at "Completing".
    EXPECT_FALSE(seen[4].containerRan);
    // Index 4 is "Initialize Level", 5 is "Launch" and 6 the first "Completing". The container
    // must therefore run between 4 and 5, and the callbacks must be released between 5 and 6.
    EXPECT_TRUE(seen[5].containerRan);
    EXPECT_FALSE(seen[5].callbacksReleased);
    EXPECT_TRUE(seen[6].callbacksReleased);

    // Frames: the preparation yields twice around the spawn; the start yields once before
    // "Launch", then once for the root and once per direct child, and once more.
    const auto& steps = game->steps();
    const auto* root = game->levelLoader()->currentLevelObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(steps[2].frame - steps[1].frame, 2);
    EXPECT_EQ(steps[3].frame - steps[2].frame, 2);
    EXPECT_EQ(steps[5].frame - steps[4].frame, 1);
    // The count follows the scene: a root with three direct children takes 2 + 3 = 5 frames, so
    // adding a child to the root does not break the test.
    EXPECT_EQ(steps[6].frame - steps[5].frame, 2 + static_cast<long>(root->childCount()));

    GameLevel* level = game->level();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->id(), "Level1");
    EXPECT_TRUE(level->isFirstLaunch());
    EXPECT_EQ(Platform::Application::targetFrameRate(), 60);
    EXPECT_EQ(Platform::Application::sleepTimeout(), Platform::ApplicationSettings::kNeverSleep);
    EXPECT_TRUE(root->activeInHierarchy());
    ASSERT_NE(game->softCurrency(), nullptr);
    // The start amount of the first level, as the data folder is still fresh.
    EXPECT_FLOAT_EQ(game->softCurrency()->amount(), 100.f);
    // The HUD shows the level and its amount.
    const auto* name = root->GetComponentInChildren<GameCore::Game::Scripts::Level::LevelLabel>();
    const auto* soft = root->GetComponentInChildren<CoreSdk::Core::Currencies::SoftCurrencyDisplay>();
    ASSERT_TRUE(name && soft);
    EXPECT_EQ(name->_txtLabel->text(), "Level 1");
    EXPECT_EQ(soft->_amountText->text(), "100");
    // The screen fades out after the boot.
    game->Run(1.0);
    EXPECT_FALSE(CoreSdk::Core::Scenes::SceneLoadManager::loadingScreen()->sceneObject().activeSelf());

    game->Quit();
    game.reset();
    // The fallback is false, so only a value really stored as true passes.
    EXPECT_TRUE(Disk<bool>("FirstLaunch", kLevel1Default, false));
    EXPECT_FLOAT_EQ(Disk<float>("SoftCurrencyAmount", kCurrencies, -1.f), 100.f);
    const auto checkpoints = Disk<std::vector<std::string>>("Checkpoint", "Saves/App/Analytics.save", {});
    // Counted rather than searched for, so a checkpoint recorded twice fails as well.
    EXPECT_EQ(std::count(checkpoints.begin(), checkpoints.end(), "FirstLaunch"), 1);
}

TEST_F(BootTest, TheLevelIndexIsReadFromTheCrossLevelDefaultFile) {
    // A negative index plays the first level, one past the list the last.
    const struct {
        int saved;
        const char* level;
        float startAmount;
    } cases[] = {{1, "Level2", 150.f}, {2, "Level3", 200.f}, {7, "Level3", 200.f}, {-3, "Level1", 100.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        const auto folder = data.path() / std::to_string(c.saved);
        std::filesystem::create_directories(folder);
        Platform::SaveFiles::dataPath(folder);
        Platform::SaveFiles::SaveDirect("LevelIndex", c.saved, kCrossLevelDefault);
        Platform::SaveFiles::dataPath({});

        auto game = Booted(folder);
        ASSERT_NE(game->level(), nullptr);
        EXPECT_EQ(game->level()->id(), c.level);
        EXPECT_FLOAT_EQ(game->softCurrency()->amount(), c.startAmount);
        Platform::SaveFiles::Flush();
        EXPECT_TRUE(std::filesystem::exists(folder / "Saves" / c.level / "LevelDefault.save"));
    }
}

// The boot writes a dozen files; their flush to the device is the save writer's thread's, so that
// a busy disk never holds up a frame.
TEST_F(BootTest, TheBootAndItsFramesNeverWaitForTheDevice) {
    const std::uint64_t ownSyncs = Platform::SaveFileDisk::SyncsOnThisThread();
    auto game = Booted();
    game->Run(2.0);
    game->Quit();
    EXPECT_EQ(Platform::SaveFileDisk::SyncsOnThisThread(), ownSyncs);
    EXPECT_GT(Platform::SaveFiles::syncCount(), 0u) << "what was written reached the device";
}

TEST_F(BootTest, ASecondBootInTheSameFolderKeepsTheAmount) {
    {
        // The inner scope destroys the first game before the second one boots on the same files.
        auto game = Booted();
        // The first level starts with 100, so spending 58 leaves the 42 expected below; granting
        // the start amount again would not give that.
        ASSERT_TRUE(game->softCurrency()->TryUse(58.f));
        game->Run(1.0);
        game->Quit();
    }
    auto game = Booted();
    ASSERT_NE(game->level(), nullptr);
    EXPECT_FALSE(game->level()->isFirstLaunch());
    EXPECT_FLOAT_EQ(game->softCurrency()->amount(), 42.f);
}

TEST_F(BootTest, TheBootWaitsAtLoadingSdkUntilTheAnalyticsAreLoaded) {
    auto game = MakeGame();
    // Set before Boot, so the boot meets an SDK that is not ready for its first 40 frames.
    game->engine().System<Platform::PublisherSdk>().initializationFrames(40);
    game->Boot();
    const auto& steps = game->steps();
    ASSERT_GE(steps.size(), 5u);
    EXPECT_EQ(steps[3].caption, "Loading SDK");
    EXPECT_EQ(steps[4].caption, "Initialize Level");
    // Shows that the boot reached this step before the SDK was ready and waited there. Without it,
    // a boot that was merely slow in the earlier steps would also pass the next check.
    EXPECT_LT(steps[3].frame, 40);
    EXPECT_GE(steps[4].frame, 40);
}

TEST_F(BootTest, EachLevelComesFromItsOwnTemplate) {
    auto game = Booted();
    const auto* root = game->levelLoader()->currentLevelObject();
    const auto* spawner = root->GetComponent<LevelSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(spawner->levelInstance(), nullptr);
    // The level template carries the GameLevel, not the shared root.
    EXPECT_EQ(root->GetComponent<GameLevel>(), nullptr);
    // Compares addresses: the running level is the very component on the spawned instance, not a
    // second one of the same type.
    EXPECT_EQ(spawner->levelInstance()->GetComponent<GameLevel>(), game->level());
    // The instance hangs under the object the spawner names as its parent.
    EXPECT_EQ(&spawner->levelInstance()->parent()->transform(), spawner->_parent.get());
}

}  // namespace
