/*
 * Maps the saved sound and music settings to decibels and writes both to the mixer. Awake settles
 * the mixer first; Start pushes the initial levels, and the settings' changed signal repeats the
 * push between OnEnable and OnDisable.
 */
#include "CoreSdk/Core/Sounds/SoundManager.h"

#include <algorithm>

#include "CoreSdk/Core/Sounds/SoundParameter.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Sounds {

SoundsSaveData& SoundManager::settings() {
    if (!_settings) _settings = std::make_unique<SoundsSaveData>();
    return *_settings;
}

float SoundManager::GetVolume(float volume) const {
    // Also catches a setting that is not a number: muted rather than an undefined level.
    if (!(volume > kMuteThreshold)) return kMutedDecibels;
    const float v = std::min(volume, 1.f);
    // With _minVolume at -40, a setting of 0.5 gives -20 dB and 1 gives 0 dB; the cap above
    // prevents a boost.
    return _minVolume - v * _minVolume;
}

void SoundManager::SetVolume(const std::string& parameter, float decibels) {
    if (_mixer) _mixer->SetFloat(parameter, decibels);
}

void SoundManager::ActualizeSetting() {
    const SoundsSaveData::Data& data = settingData();
    SetVolume(SoundParameter::soundVolume, GetVolume(data.soundsVolume));
    SetVolume(SoundParameter::musicVolume, GetVolume(data.musicVolume));
}

void SoundManager::Awake() {
    if (!_mixer) _mixer = Platform::Engine::Current().System<Platform::AudioSystem>().mainMixer();
    sceneObject().DontDestroyOnLoad();
}

void SoundManager::OnEnable() {
    settings().changed.On(this, &SoundManager::ActualizeSetting);
}

void SoundManager::OnDisable() {
    // Handlers compare by target and method, so this newly made one matches the one added in
    // OnEnable.
    settings().changed.Off(this, &SoundManager::ActualizeSetting);
}

void SoundManager::Start() {
    // Subscribing alone applies nothing until a setting changes.
    ActualizeSetting();
}

}  // namespace CoreSdk::Core::Sounds
