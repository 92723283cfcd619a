/*
 * Checks the video player's states as frames pass: preparing, playing, reaching the end, and
 * starting over from a listener. Playback position follows engine time, so the expected frame
 * numbers come from the steps run.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Engine.h"
#include "Platform/Rendering/VideoPlayer.h"

using namespace Platform;

namespace {

VideoPlayer& Intro() {
    auto& v = SceneObject::Create("intro").AddComponent<VideoPlayer>();
    v.clip("intro");
    // One second at 30 frames a second gives 30 frames, numbered 0 to 29.
    v.length(1.0);
    v.frameRate(30.0);
    return v;
}

}  // namespace

TEST(VideoPlayerTest, PreparingTakesAFrameAndPlayPreparesFirst) {
    Engine engine;
    auto& v = Intro();
    int prepared = 0;
    v.prepareCompleted.Add([&](VideoPlayer&) { ++prepared; });
    v.Prepare();
    EXPECT_FALSE(v.isPrepared());
    engine.Step();
    EXPECT_TRUE(v.isPrepared());
    EXPECT_EQ(prepared, 1);

    auto& other = Intro();
    other.Play();
    EXPECT_FALSE(other.isPlaying());
    engine.Step();
    EXPECT_TRUE(other.isPrepared());
    EXPECT_TRUE(other.isPlaying());
    EXPECT_EQ(other.frame(), 0);
    engine.StepFrames(30);  // half a second at 60 frames a second
    // 30 engine frames last 0.5 s, and 0.5 x 30 = 15.
    EXPECT_EQ(other.frame(), 15);
    EXPECT_EQ(other.frameCount(), 30);
}

TEST(VideoPlayerTest, ReachingTheEndStopsOnTheLastFrameAndALoopListenerPlaysAgain) {
    Engine engine;
    auto& v = Intro();
    int ends = 0;
    v.endReached.Add([&](VideoPlayer&) { ++ends; });
    v.Play();
    // This step only prepares and starts the video. The 0.9 s that follow stop short of the end,
    // and 0.2 more pass it.
    engine.Step();
    engine.StepSeconds(0.9);
    EXPECT_EQ(ends, 0);
    engine.StepSeconds(0.2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(v.isPlaying());
    EXPECT_EQ(v.frame(), 29);

    // Played again at each end, as a looping presenter does.
    v.endReached.Add([](VideoPlayer& p) { p.Play(); });
    v.Play();
    EXPECT_EQ(v.frame(), 0) << "an ended video starts over";
    // The first listener still counts. Ends near 1 s and 2 s raise it from 1 to 3, and a third
    // round is then under way.
    engine.StepSeconds(2.05);
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(v.isPlaying());

    v.frame(0);
    EXPECT_EQ(v.time(), 0.0);
    v.sceneObject().SetActive(false);
    EXPECT_FALSE(v.isPlaying()) << "switching off pauses";
    EXPECT_TRUE(v.isPrepared());
    v.Stop();
    EXPECT_FALSE(v.isPrepared());
}
