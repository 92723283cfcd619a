#pragma once

#include "CoreSdk/Core/Sounds/SoundManager.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/Slider.h"

namespace CoreSdk::Core::Sounds {

// A settings-screen slider (0 to 1) bound to one saved volume: switched on, it shows the saved
// value and from then on saves every change, which the sound manager applies at once.
class SettingVolumeSlider : public Platform::Component {
    PLATFORM_OBJECT(SettingVolumeSlider, Platform::Component)

    // Configured.
    Platform::Ref<Platform::Slider> _slider;
    Platform::Ref<SoundManager> soundManager;
    static void DeclareBinds(Platform::BindTable<SettingVolumeSlider>& t) {
        t.Add(&SettingVolumeSlider::soundManager, "soundManager");
    }

    virtual float GetVolume() = 0;
    virtual void SetVolume(float volume) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _listener = 0;
};

class MusicVolumeSlider : public SettingVolumeSlider {
    PLATFORM_OBJECT(MusicVolumeSlider, SettingVolumeSlider)

    float GetVolume() override { return soundManager->settings().musicVolume(); }
    void SetVolume(float volume) override { soundManager->settings().musicVolume(volume); }
};

class SoundsVolumeSlider : public SettingVolumeSlider {
    PLATFORM_OBJECT(SoundsVolumeSlider, SettingVolumeSlider)

    float GetVolume() override { return soundManager->settings().soundsVolume(); }
    void SetVolume(float volume) override { soundManager->settings().soundsVolume(volume); }
};

}  // namespace CoreSdk::Core::Sounds
