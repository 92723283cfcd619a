/*
 * Checks the volume settings from slider to mixer to disk and back. SoundRun builds a boot object
 * with the sound manager and a level with two sliders on a given data folder; the tests then move
 * a slider and compare the mixer parameters with the stored record. A second SoundRun on the same
 * folder plays the part of the next launch. The conversion from volume to decibels is tested
 * apart, on a bare manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Sounds/SettingVolumeSlider.h"
#include "CoreSdk/Core/Sounds/SoundManager.h"
#include "CoreSdk/TempDataFolder.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Engine.h"
#include "Platform/Saves/SaveFiles.h"

using namespace CoreSdk::Core::Sounds;
using CoreSdk::Core::Modules::CrossSceneContainer;
using CoreSdk::Core::Modules::SceneModulesContainer;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Points the engine's persistent data at the given folder, so runs given the same path share their
// saves and other runs do not.
Platform::EngineSettings On(const std::filesystem::path& data) {
    Platform::EngineSettings s;
    s.persistentDataPath = data;
    return s;
}

// The boot object with the sound manager, and a level whose settings screen holds the two
// sliders; the level's container binds them (cross-scene modules first) before it is switched on.
struct SoundRun {
    explicit SoundRun(const std::filesystem::path& data) : engine(On(data)) {
        SceneObject& boot = engine.Build("boot", [](SceneObject& o) {
            o.AddComponent<CrossSceneContainer>();
            o.AddComponent<SoundManager>()._minVolume = -40.f;
        });
        SceneObject& level = engine.Build("level", [](SceneObject& root) {
            // Off while it is being built, so the slider components are not enabled before Run()
            // has bound them.
            root.SetActive(false);
            auto& container = root.AddComponent<SceneModulesContainer>();
            // Run() is called by hand below, between building the level and switching it on.
            container._autoRun = false;
            container._scope = {Ref<Platform::Transform>(&root.transform())};
            SceneObject::BuildChild(root, "music", [](SceneObject& s) {
                auto& slider = s.AddComponent<Platform::Slider>();
                s.AddComponent<MusicVolumeSlider>()._slider = Ref<Platform::Slider>(&slider);
            });
            SceneObject::BuildChild(root, "sounds", [](SceneObject& s) {
                auto& slider = s.AddComponent<Platform::Slider>();
                s.AddComponent<SoundsVolumeSlider>()._slider = Ref<Platform::Slider>(&slider);
            });
        });
        level.GetComponent<SceneModulesContainer>()->Run();
        level.SetActive(true);
        manager = Ref<SoundManager>(boot.GetComponent<SoundManager>());
        music = Ref<SceneObject>(level.FindChild("music"));
        sounds = Ref<SceneObject>(level.FindChild("sounds"));
        // Runs the first frame, by whose end the tests expect the stored volumes to be in the
        // mixer.
        engine.Step();
    }
    float Mixer(const char* parameter) {
        return *engine.System<Platform::AudioSystem>().mainMixer()->GetFloat(parameter);
    }
    Platform::Slider& Slider(Ref<SceneObject>& o) { return *o->GetComponent<Platform::Slider>(); }

    // Declared before the refs, so it is destroyed after them.
    Platform::Engine engine;
    Ref<SoundManager> manager;
    Ref<SceneObject> music;
    Ref<SceneObject> sounds;
};

// Returns nothing when the key is absent, which keeps a record that was never written apart from
// one that holds default values. Each call flushes first, so a test can look right after a change
// without stepping a frame.
std::optional<SoundsSaveData::Data> StoredRecord() {
    Platform::SaveFiles::Flush();  // what has reached the disk
    if (!Platform::SaveFiles::HasKeyDirect(SoundsSaveData::kKey)) return std::nullopt;
    return Platform::SaveFiles::LoadDirect<SoundsSaveData::Data>(SoundsSaveData::kKey, {});
}

}  // namespace

TEST(SoundManagerTest, VolumeToDecibels) {
    Platform::Engine engine;
    // No container is added and no frame is stepped: the conversion is checked on _minVolume
    // alone.
    SceneObject& o =
        engine.Build("sound", [](SceneObject& s) { s.AddComponent<SoundManager>()._minVolume = -40.f; });
    const SoundManager& m = *o.GetComponent<SoundManager>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With _minVolume at -40 the rows above 0.05 follow -40 * (1 - volume): 0.06 gives -40 * 0.94
    // = -37.6 and 0.5 gives -20. From 0.05 down the result drops to a fixed -80 and does not
    // continue the line, which would give -38 there. NaN compares false with every number, so it
    // has a row of its own.
    const struct {
        float volume;
        float decibels;
    } cases[] = {
        {0.f, -80.f}, {0.05f, -80.f}, {0.06f, -37.6f}, {0.5f, -20.f},
        {1.f, 0.f},   {-1.f, -80.f},  {2.f, 0.f},  // out of range: held to 0..1
        {nan, -80.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(m.GetVolume(c.volume), c.decibels, 1e-4f) << "volume " << c.volume;
}

TEST(SoundManagerTest, AFreshInstallStoresTheDefaultRecordAndAppliesItAtTheFirstFrame) {
    // A new folder, so no record exists before the run. It is declared before the run and so
    // outlives the engine that writes into it.
    TestSupport::TempDataFolder data;
    SoundRun run(data.path());
    EXPECT_FLOAT_EQ(run.Mixer("SoundVolume"), 0.f);
    EXPECT_FLOAT_EQ(run.Mixer("MusicVolume"), 0.f);
    // No slider was moved, so the record was stored by the start-up itself.
    ASSERT_TRUE(StoredRecord());
    EXPECT_FLOAT_EQ(StoredRecord()->musicVolume, 1.f);
    EXPECT_FLOAT_EQ(StoredRecord()->soundsVolume, 1.f);
    EXPECT_FLOAT_EQ(run.Slider(run.music).value(), 1.f);
    EXPECT_TRUE(run.manager->sceneObject().survivesSceneLoads());
}

TEST(SoundManagerTest, MovingASliderSavesTheRecordAndChangesTheMixerAtOnceAndTheNextRunKeepsIt) {
    TestSupport::TempDataFolder data;
    {
        // The inner scope destroys this engine before the next one starts, so the second run can
        // know the volumes only from the folder.
        SoundRun run(data.path());
        run.Slider(run.music).value(0.5f);
        EXPECT_FLOAT_EQ(run.Mixer("MusicVolume"), -20.f) << "in the same frame";
        // Moving one slider must leave the other channel at its 0 dB default.
        EXPECT_FLOAT_EQ(run.Mixer("SoundVolume"), 0.f);
        ASSERT_TRUE(StoredRecord());
        EXPECT_FLOAT_EQ(StoredRecord()->musicVolume, 0.5f);

        run.Slider(run.sounds).value(0.f);
        EXPECT_FLOAT_EQ(run.Mixer("SoundVolume"), -80.f);
        EXPECT_FLOAT_EQ(StoredRecord()->soundsVolume, 0.f);

        // A slider switched off no longer writes.
        run.sounds->SetActive(false);
        // The slider still takes the new value, but neither the record nor the mixer may follow
        // it.
        run.Slider(run.sounds).value(1.f);
        EXPECT_FLOAT_EQ(StoredRecord()->soundsVolume, 0.f);
        EXPECT_FLOAT_EQ(run.Mixer("SoundVolume"), -80.f);
    }
    SoundRun next(data.path());
    EXPECT_FLOAT_EQ(next.Mixer("MusicVolume"), -20.f);
    EXPECT_FLOAT_EQ(next.Mixer("SoundVolume"), -80.f);
    EXPECT_FLOAT_EQ(next.Slider(next.music).value(), 0.5f) << "shown as saved";
    EXPECT_FLOAT_EQ(next.Slider(next.sounds).value(), 0.f);
}
