/*
 * Checks audio through its state, not its sound: which source plays, at what position, and which
 * actions were recorded. A clip is registered with just a name and a length in seconds, so
 * stepping the engine is enough to make it end. The parameterised test covers length against
 * pitch, looping and time scale. The others follow a source through switching on and off and a
 * change of clip, and read mixer parameters back in decibels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Engine.h"

using namespace Platform;

namespace {

struct PlaybackCase {
    const char* name;
    float pitch;
    bool loop;
    float timeScale;
    // Must lie before checkAt, since the test steps by the difference between the two.
    double stillPlayingAt;  // game seconds after Play
    double checkAt;
    bool playingAtCheck;
};

// gtest finds this by argument-dependent lookup and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const PlaybackCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioPlaybackTest : public ::testing::TestWithParam<PlaybackCase> {};

}  // namespace

TEST_P(AudioPlaybackTest, PlaysForTheClipLengthAtItsPitchOnGameTime) {
    const PlaybackCase& c = GetParam();
    Engine engine;
    engine.timeScale(c.timeScale);
    auto clip = engine.System<AudioSystem>().RegisterClip("pop", 1.0);
    SceneObject& o = SceneObject::Create("speaker");
    auto& source = o.AddComponent<AudioSource>();
    source.clip(clip);
    source.pitch(c.pitch);
    source.loop(c.loop);
    source.Play();
    EXPECT_TRUE(source.isPlaying());

    engine.StepSeconds(c.stillPlayingAt);
    EXPECT_TRUE(source.isPlaying());
    // The two checks bracket the end of the clip: at pitch 2 a one-second clip lasts 0.5 s, so it
    // plays at 0.4 and has ended at 0.6.
    engine.StepSeconds(c.checkAt - c.stillPlayingAt);
    EXPECT_EQ(source.isPlaying(), c.playingAtCheck);
    if (c.loop) {
        // Position wrapped back into the clip.
        const double expected = std::fmod((engine.time().time) * c.pitch, 1.0);
        EXPECT_NEAR(source.time(), expected, 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioPlaybackTest,
    ::testing::Values(PlaybackCase{"NormalPitch", 1.f, false, 1.f, 0.9, 1.1, false},
                      PlaybackCase{"DoublePitchEndsInHalfTheTime", 2.f, false, 1.f, 0.4, 0.6, false},
                      PlaybackCase{"HalfTimeScaleRunsOnGameTime", 1.f, false, 0.5f, 0.9, 1.1, false},
                      PlaybackCase{"LoopGoesOn", 1.f, true, 1.f, 0.9, 2.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioSourceTest, PlaysOnEnableStopsOnDisableAndRecordsWhatWasPlayed) {
    Engine engine;
    auto& audio = engine.System<AudioSystem>();
    auto music = audio.RegisterClip("music", 30.0);
    auto pop = audio.RegisterClip("pop", 0.2);
    EXPECT_EQ(audio.FindClip("music"), music);
    EXPECT_EQ(audio.FindClip("none"), nullptr);

    // The clip is set while the template is built, so an instance has something to play the moment
    // it is switched on.
    engine.templates().Register("jukebox", [&](SceneObject& root) {
        auto& s = root.AddComponent<AudioSource>();
        s.clip(music);
        s.volume(0.5f);
    });
    SceneObject& box = Instantiate(*engine.templates().Get("jukebox"));
    auto& source = *box.GetComponent<AudioSource>();
    EXPECT_TRUE(source.isPlaying()) << "plays its clip when switched on";

    source.PlayOneShot(pop, 0.5f);
    EXPECT_TRUE(source.isPlaying()) << "a one-shot leaves the clip playing";
    box.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // This refused call must leave no entry in the record checked below.
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "a switched-off source does not play";
    box.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();

    auto& silent = SceneObject::Create("silent").AddComponent<AudioSource>();
    silent.Play();
    EXPECT_FALSE(silent.isPlaying()) << "nothing to play without a clip";

    const auto& record = audio.record();
    // In order: the start on instantiation, the one-shot, the stop by switching off, the start by
    // switching on and the explicit stop. The assertion is fatal because the loop below indexes
    // five expected entries.
    ASSERT_EQ(record.size(), 5u);
    const AudioAction expected[] = {AudioAction::Play, AudioAction::PlayOneShot, AudioAction::Stop,
                                    AudioAction::Play, AudioAction::Stop};
    for (std::size_t i = 0; i < record.size(); ++i) {
        EXPECT_EQ(record[i].action, expected[i]) << i;
        EXPECT_EQ(record[i].object, "jukebox") << i;
    }
    EXPECT_EQ(record[1].clip, "pop");
    // The source volume and the one-shot's own scale multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(record[1].volume, 0.25f);
    std::ostringstream log;
    audio.PrintRecord(log);
    EXPECT_NE(log.str().find("one-shot pop on jukebox"), std::string::npos) << log.str();
}

TEST(AudioSourceTest, ChangingTheClipStopsTheOneThatPlays) {
    Engine engine;
    auto& audio = engine.System<AudioSystem>();
    auto& source = SceneObject::Create("music").AddComponent<AudioSource>();
    source.clip(audio.RegisterClip("battle", 10.0));
    source.Play();
    // Moves the position off zero, so the later check for 0.0 shows that changing the clip reset
    // it.
    engine.StepSeconds(1.0);
    source.clip(audio.RegisterClip("menu", 10.0));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

TEST(AudioMixerTest, ExposedParametersKeepTheirDecibels) {
    Engine engine;
    AudioMixer& mixer = *engine.System<AudioSystem>().mainMixer();
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), 0.f);

    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -37.6f));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.f));
    EXPECT_FLOAT_EQ(*mixer.GetFloat("SoundVolume"), -37.6f);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("MusicVolume"), -80.f);

    // Values below the floor are clamped and accepted, while NaN is refused and leaves the stored
    // value as it was.
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -200.f));
    EXPECT_FLOAT_EQ(*mixer.GetFloat("MusicVolume"), AudioMixer::kMinDecibels);
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", NAN));
    EXPECT_FLOAT_EQ(*mixer.GetFloat("MusicVolume"), AudioMixer::kMinDecibels);

    EXPECT_FALSE(mixer.SetFloat("Unknown", 0.f));
    EXPECT_FALSE(mixer.GetFloat("Unknown"));
    // Clearing brings back the initial 0 dB rather than removing the parameter.
    EXPECT_TRUE(mixer.ClearFloat("SoundVolume"));
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), 0.f);

    // The floor gives exactly zero, not the tiny gain of 10^(dB/20); by that formula -20 dB gives
    // 0.1.
    EXPECT_EQ(AudioMixer::DecibelsToGain(AudioMixer::kMinDecibels), 0.f);
    EXPECT_NEAR(AudioMixer::DecibelsToGain(-20.f), 0.1f, 1e-6f);
}
