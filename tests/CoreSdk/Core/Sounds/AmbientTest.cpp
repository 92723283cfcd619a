/*
 * Steps an engine through simulated time to check how the static calls Ambient::Battle and
 * Ambient::Menu switch the music. The fixture builds one boot object whose looping source already
 * holds the fight clip, runs its first frame and then empties the audio record. After that the
 * tests call the statics and read the clip, volume, recorded plays and live tweens at chosen
 * moments of the fade.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Sounds/Ambient.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Engine.h"
#include "Platform/Tweening/Tweens.h"

using namespace CoreSdk::Core::Sounds;
using CoreSdk::Core::Modules::CrossSceneContainer;
using CoreSdk::Core::Modules::Modules;
using Platform::AudioAction;
using Platform::AudioSource;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Kept below 1 so that a fade that ends at full volume can be told from one that ends at the
// source's own volume.
constexpr float kMusicVolume = 0.8f;

class AmbientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& audio = engine.System<Platform::AudioSystem>();
        fight = audio.RegisterClip("fight", 120.0);
        menu = audio.RegisterClip("menu", 90.0);
        SceneObject& boot = engine.Build("boot", [this](SceneObject& o) {
            o.AddComponent<CrossSceneContainer>();
            auto& source = o.AddComponent<AudioSource>();
            source.clip(fight);
            source.loop(true);
            source.volume(kMusicVolume);
            auto& ambient = o.AddComponent<Ambient>();
            ambient._source = Ref<AudioSource>(&source);
            ambient._fightMusic = fight;
            ambient._menuMusic = menu;
        });
        source = Ref<AudioSource>(boot.GetComponent<AudioSource>());
        engine.Step();
        // Drops whatever the first frame recorded, so Plays() counts just the starts a test
        // causes.
        engine.System<Platform::AudioSystem>().ClearRecord();
    }
    int Plays() {
        int n = 0;
        for (const auto& r : engine.System<Platform::AudioSystem>().record())
            n += r.action == AudioAction::Play;
        return n;
    }

    Platform::Engine engine;
    std::shared_ptr<Platform::AudioClip> fight;
    std::shared_ptr<Platform::AudioClip> menu;
    Ref<AudioSource> source;
};

}  // namespace

// This engine has no boot object and so no registered Ambient; both statics must cope with that.
TEST(AmbientStaticTest, BattleAndMenuDoNothingWithoutRegisteredMusic) {
    Platform::Engine engine;
    EXPECT_NO_THROW(Ambient::Battle());
    EXPECT_NO_THROW(Ambient::Menu());
}

TEST_F(AmbientTest, TheTrackAlreadyPlayingIsLeftAloneAndASwitchFadesOutAndBackInWithinPointSevenSeconds) {
    Ambient::Battle();
    engine.StepSeconds(0.5);
    EXPECT_EQ(Plays(), 0);
    EXPECT_FLOAT_EQ(source->volume(), kMusicVolume);
    EXPECT_EQ(Platform::Tweening::Tweens::activeCount(), 0);

    Ambient::Menu();
    engine.StepSeconds(0.2);
    EXPECT_LT(source->volume(), kMusicVolume);
    EXPECT_EQ(source->clip(), fight) << "the old track fades out first";
    engine.StepSeconds(0.2);
    EXPECT_EQ(source->clip(), menu);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Plays(), 1);
    EXPECT_LT(source->volume(), kMusicVolume);
    // 0.2 + 0.2 + 0.31 = 0.71 s since the call, just past the whole 0.7 s switch.
    engine.StepSeconds(0.31);
    EXPECT_FLOAT_EQ(source->volume(), kMusicVolume);
    EXPECT_FALSE(Modules::Get<Ambient>()->tween().active());
}

// A despawn kills every tween: the next switch still fades back in to the music's own volume.
TEST_F(AmbientTest, AfterAFadeKilledHalfWayTheNextSwitchFadesInToTheVolumeTheMusicWasCreatedWith) {
    Ambient::Menu();
    engine.StepSeconds(0.2);
    Platform::Tweening::Tweens::KillAll();
    // Read after the kill, as the reference for the check that nothing moves the volume during the
    // next second.
    const float quiet = source->volume();
    ASSERT_LT(quiet, kMusicVolume);
    engine.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(source->volume(), quiet) << "a killed fade stays where it stood";

    Ambient::Battle();
    engine.StepSeconds(0.75);
    EXPECT_EQ(source->clip(), fight);
    EXPECT_FLOAT_EQ(source->volume(), kMusicVolume);

    // Killed while the new track fades in; asked for that track again, it only comes back up.
    Ambient::Menu();
    // 0.5 s lies between the clip swap, done by 0.4 s, and the end of the switch at 0.7 s.
    engine.StepSeconds(0.5);
    Platform::Tweening::Tweens::KillAll();
    ASSERT_EQ(source->clip(), menu);
    ASSERT_LT(source->volume(), kMusicVolume);
    const int plays = Plays();
    Ambient::Menu();
    engine.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(source->volume(), kMusicVolume);
    EXPECT_EQ(Plays(), plays) << "the track is not restarted";

    // A switch that interrupts a running fade takes the same target.
    Ambient::Battle();
    // Battle's fade is cut off at 0.2 s, when the volume is already lowered. Taking that lowered
    // value as the target would leave the music too quiet at the end.
    engine.StepSeconds(0.2);
    Ambient::Menu();
    engine.StepSeconds(0.75);
    EXPECT_EQ(source->clip(), menu);
    EXPECT_FLOAT_EQ(source->volume(), kMusicVolume);
}
