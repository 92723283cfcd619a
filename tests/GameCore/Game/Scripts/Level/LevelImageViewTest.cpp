/*
 * Checks an intro view built from a sprite and a video player: creation hides the sprite and
 * rewinds the video, and Show starts playback and fades the sprite in.
 */
#include <gtest/gtest.h>

#include "GameCore/Game/Scripts/Level/LevelImageView.h"
#include "Platform/Core/Engine.h"

using Game::Level::LevelImageView;

TEST(LevelImageViewTest, HiddenAndRewoundWhenCreatedThenPlaysAndFadesIn) {
    Platform::Engine engine;
    Platform::SceneObject& o = engine.Build("intro", [](Platform::SceneObject& root) {
        auto& bg = root.AddComponent<Platform::SpriteRenderer>();
        auto& player = root.AddComponent<Platform::VideoPlayer>();
        player.length(2.0);
        // A starting frame other than 0 makes the rewind on creation observable.
        player.frame(10);
        auto& view = root.AddComponent<LevelImageView>();
        view._bg = Platform::Ref<Platform::SpriteRenderer>(&bg);
        view._player = Platform::Ref<Platform::VideoPlayer>(&player);
    });
    auto* bg = o.GetComponent<Platform::SpriteRenderer>();
    auto* player = o.GetComponent<Platform::VideoPlayer>();
    EXPECT_FALSE(bg->enabled());
    EXPECT_EQ(player->frame(), 0);

    o.GetComponent<LevelImageView>()->Show();
    EXPECT_TRUE(bg->enabled());
    // The sprite is enabled while fully transparent, so it does not flash at full opacity before
    // the fade.
    EXPECT_FLOAT_EQ(bg->color().a, 0.f);
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(bg->color().a, 1.f);
    EXPECT_TRUE(player->isPlaying());

    o.Destroy();
    engine.Step();  // the fade's link goes with the object
}
