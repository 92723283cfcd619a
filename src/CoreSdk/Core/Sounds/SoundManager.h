#pragma once

#include <memory>
#include <string>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Sounds/SoundsSaveData.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Sounds {

// Applies the saved sound settings to the audio mixer: at its first frame and at every change
// of the settings while it is switched on.
class SoundManager : public Platform::Component, public Modules::ICrossSceneModule {
    PLATFORM_OBJECT(SoundManager, Platform::Component, Modules::ICrossSceneModule)

    static constexpr float kMutedDecibels = -80.f;
    static constexpr float kMuteThreshold = 0.05f;

    // Configured. Without a mixer the engine's main mixer is used.
    std::shared_ptr<Platform::AudioMixer> _mixer;
    // Decibels of the mapping's line at a setting of 0 (settings up to 0.05 are muted anyway).
    float _minVolume = -40.f;

    // Made on first use (which writes the record when the file has none).
    SoundsSaveData& settings();
    SoundsSaveData::Data& settingData() { return settings().savedValue(); }

    // "SoundVolume", then "MusicVolume", from the settings.
    void ActualizeSetting();
    // Decibels for a setting v: -80 for v <= 0.05, else _minVolume * (1 - v). Settings outside
    // 0..1 are held to it.
    float GetVolume(float volume) const;
    void SetVolume(const std::string& parameter, float decibels);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    std::unique_ptr<SoundsSaveData> _settings;
};

}  // namespace CoreSdk::Core::Sounds
