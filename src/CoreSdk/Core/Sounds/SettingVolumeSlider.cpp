#include "CoreSdk/Core/Sounds/SettingVolumeSlider.h"

namespace CoreSdk::Core::Sounds {

void SettingVolumeSlider::OnEnable() {
    // Without its slider or a sound manager to bind there is nothing to show or save.
    if (!_slider || !soundManager) return;
    // Shown before listening, so showing the saved value does not write it back.
    _slider->value(GetVolume());
    Platform::Ref<SettingVolumeSlider> self(this);
    _listener = _slider->onValueChanged().Add([self](float value) {
        if (self && self->soundManager) self->SetVolume(value);
    });
}

void SettingVolumeSlider::OnDisable() {
    if (_listener != 0 && _slider) _slider->onValueChanged().Remove(_listener);
    _listener = 0;
}

}  // namespace CoreSdk::Core::Sounds
