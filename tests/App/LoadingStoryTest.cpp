// How the story tells the loading of the next level: the root that the end screen prepares ahead
// is told when a level change starts it, right before that change's own steps.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "GameCore/Game/Scripts/Level/LevelManager.h"
#include "Headless/GameStory.h"

using namespace AppTesting;
using GameCore::Game::Scripts::Level::LevelManager;
using Headless::GameStory;

namespace {

const std::vector<std::string> kChange = {"Loading Level", "Spawn Level", "Initialize Level", "Launch",
                                          "Completing"};

class LoadingStoryTest : public GameTest {
public:
    void Start() {
        game = MakeGame();
        story = std::make_shared<GameStory>(game->engine(), out);
        game->Boot([this](const LoadingStep& step) { story->Step(step); });
        ASSERT_TRUE(RunUntilIdle(*game));
    }
    // The captions told since `from` characters of the story.
    std::vector<std::string> ToldSince(std::size_t from) const {
        std::vector<std::string> captions;
        std::istringstream lines(out.str().substr(from));
        std::string line;
        const std::string marker = "loading: ";
        while (std::getline(lines, line)) {
            const auto at = line.find(marker);
            if (at == std::string::npos) continue;
            const std::string rest = line.substr(at + marker.size());
            captions.push_back(rest.substr(0, rest.rfind(" (")));
        }
        return captions;
    }
    void StepUntilPrepared(Platform::Task<void>& prepare) {
        ASSERT_TRUE(game->engine().StepUntil([&prepare] { return prepare.IsCompleted(); }, 200));
    }

    std::ostringstream out;
    std::unique_ptr<HeadlessGame> game;
    std::shared_ptr<GameStory> story;
};

TEST_F(LoadingStoryTest, ARootPreparedAheadIsToldWhenTheChangeStartsIt) {
    Start();
    const std::size_t mark = out.str().size();
    Platform::Task<void> prepare = LevelLoader::PrepareAsync(0.f);
    StepUntilPrepared(prepare);
    game->Run(2.0);
    EXPECT_TRUE(ToldSince(mark).empty()) << "told while the level still runs:\n" << out.str();
    LevelLoader::NextLevel().Forget();
    ASSERT_TRUE(RunUntilIdle(*game));
    EXPECT_EQ(ToldSince(mark), kChange) << out.str();
}

// A root prepared ahead that never starts (its level index changed since, or a change overtook
// its preparation) is not told: the change tells the root it prepares itself, once.
TEST_F(LoadingStoryTest, ARootPreparedAheadThatDoesNotStartIsNeverTold) {
    struct Case {
        const char* name;
        std::function<void(LoadingStoryTest&)> beforeTheChange;
    };
    for (const Case& c : {
             Case{"the level index changed",
                  [](LoadingStoryTest& t) {
                      Platform::Task<void> prepare = LevelLoader::PrepareAsync(0.f);
                      t.StepUntilPrepared(prepare);
                      LevelManager::levelIndex().value(LevelManager::levelIndex().value() + 1);
                  }},
             Case{"the change overtakes the preparation",
                  [](LoadingStoryTest&) { LevelLoader::PrepareAsync(0.f).Forget(); }},
         }) {
        SCOPED_TRACE(c.name);
        Start();
        const std::size_t mark = out.str().size();
        c.beforeTheChange(*this);
        LevelLoader::NextLevel().Forget();
        ASSERT_TRUE(RunUntilIdle(*game));
        game->engine().StepFrames(2);
        EXPECT_EQ(ToldSince(mark), kChange) << out.str();
        story.reset();
        game.reset();
    }
}

}  // namespace
