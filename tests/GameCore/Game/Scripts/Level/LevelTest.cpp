// GCC 12 reports a false -Warray-bounds inside nlohmann-json's parent tracking (JSON_DIAGNOSTICS)
// in optimised builds, wherever JSON is parsed or built from strings.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

#include <gtest/gtest.h>

#include <string>

#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelConfig.h"
#include "GameCore/Game/Scripts/Level/LevelSpawner.h"
#include "GameCore/Game/Scripts/Level/NextLevelLabel.h"
#include "Platform/Assets/AssetError.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"

using namespace GameCore::Game::Scripts::Level;

namespace {

TEST(LevelSpawnerTest, TheSavedIndexPicksAConfiguredLevel) {
    // A saved index is clamped to 0..count - 1: 7 of 5 plays 4 and -1 plays 0. With a count of 0
    // there is no level to clamp to, and the result is -1 whatever was saved.
    const struct {
        int saved;
        int count;
        int played;
    } cases[] = {{0, 5, 0},  {3, 5, 3},    {4, 5, 4},  {7, 5, 4},
                 {-1, 5, 0}, {-100, 1, 0}, {0, 0, -1}, {2, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved << " of " << c.count);
        EXPECT_EQ(LevelSpawner::IndexToPlay(c.saved, c.count), c.played);
    }
}

TEST(LevelSpawnerTest, ARootWithoutConfigsIsAConfigError) {
    Platform::Engine engine;
    auto& spawner = Platform::SceneObject::Create("root").AddComponent<LevelSpawner>();
    spawner._configs.clear();
    // The call itself does not throw: the error is kept in the task, which is already faulted
    // before any engine step, and Result() throws it to whoever asks for the value.
    Platform::Task<Platform::Ref<Platform::SceneObject>> spawn = spawner.SpawnLevel();
    ASSERT_TRUE(spawn.IsFaulted());
    EXPECT_THROW(spawn.Result(), std::runtime_error);
}

TEST(NextLevelLabelTest, ShowsTheNumberOfTheSavedIndex) {
    // The label counts from 1, so the saved index 7 reads 8. A negative index is treated as 0
    // first, which is why -4 gives 1 and not -3.
    EXPECT_EQ(NextLevelLabel::TextFor(7), "Level 8");
    EXPECT_EQ(NextLevelLabel::TextFor(0), "Level 1");
    EXPECT_EQ(NextLevelLabel::TextFor(-4), "Level 1");
}

TEST(LevelConfigTest, ReadsALevelAndNamesTheFieldOfAMalformedOne) {
    const auto config = Platform::Assets::Parse<LevelConfig>(
        R"({"id": "Level1", "name": "Level 1", "startAmount": 100, "levelTemplate": "Level1",
            "waves": [{"unitsData": [{"character": "Grunt", "amount": 2}]}]})",
        "Level1.json");
    EXPECT_EQ(config.id, "Level1");
    EXPECT_EQ(config.name, "Level 1");
    EXPECT_EQ(config.startAmount, 100);
    // The template is written as a plain string in the JSON and read into a reference that keeps
    // the string as its name.
    EXPECT_EQ(config.levelTemplate.name(), "Level1");
    ASSERT_EQ(config.waves.size(), 1u);
    ASSERT_EQ(config.waves[0].unitsData.size(), 1u);
    EXPECT_EQ(config.waves[0].unitsData[0].character, "Grunt");
    EXPECT_EQ(config.waves[0].unitsData[0].amount, 2);

    // The field is the JSON path of the offending value, with array positions counted from 0. An
    // empty field means that only the AssetError is required, as for the missing id. Numbers are
    // not converted: 1.5 is refused for an integer, and so is the string "2".
    const struct {
        const char* text;
        const char* field;
    } bad[] = {
        {R"({"levelTemplate": "L"})", ""},
        {R"({"id": "L", "levelTemplate": 3})", "/levelTemplate"},
        {R"({"id": "L", "levelTemplate": "L", "startAmount": 1.5})", "/startAmount"},
        {R"({"id": "L", "levelTemplate": "L", "waves": {"first": 1}})", "/waves"},
        {R"({"id": "L", "levelTemplate": "L", "waves": [{"unitsData": [{"character": "G", "amount": "2"}]}]})",
         "/waves/0/unitsData/0/amount"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.text);
        try {
            Platform::Assets::Parse<LevelConfig>(b.text, "bad.json");
            // Reached only if Parse returned. The failure is not fatal, so the remaining texts are
            // still tried.
            ADD_FAILURE() << "accepted";
        } catch (const Platform::AssetError& e) {
            if (*b.field) {
                EXPECT_EQ(e.field(), b.field);
            }
        }
    }
}

TEST(GameLevelTest, CompleteIsNotGuarded) {
    Platform::Engine engine;
    auto& level = Platform::SceneObject::Create("level").AddComponent<GameLevel>();
    int completions = 0;
    level.onComplete.On([&completions] { ++completions; });
    EXPECT_FALSE(level.completed());
    level.Complete();
    // The second call notifies the listeners again although the level is already completed, so a
    // listener that must act once has to see to that itself.
    level.Complete();
    EXPECT_TRUE(level.completed());
    EXPECT_EQ(completions, 2);
}

}  // namespace
