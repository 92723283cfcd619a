#pragma once

#include "CoreSdk/Core/Tools/Haptic/IHapticService.h"
#include "Platform/Core/Object.h"
#include "Platform/Devices/Haptics.h"

namespace CoreSdk::Core::Tools::Haptic {

// Plays the feedback kinds through the current engine's haptics library. `playing` is set when
// a pattern is started and cleared when the library reports that a pattern stopped.
class HapticService : public Platform::Object, public IHapticService {
    PLATFORM_OBJECT(HapticService, Platform::Object, IHapticService)

    // Subscribes to the pattern-stopped report of the current engine's haptics library.
    HapticService();

    bool enabled() const override { return _enabled; }
    void enabled(bool value) override { _enabled = value; }
    bool playing() const { return _playing; }

    void Selection() override { Play(Platform::HapticKind::Selection); }
    void Success() override { Play(Platform::HapticKind::Success); }
    void Warning() override { Play(Platform::HapticKind::Warning); }
    void Failure() override { Play(Platform::HapticKind::Failure); }
    void LightImpact() override { Play(Platform::HapticKind::LightImpact); }
    void MediumImpact() override { Play(Platform::HapticKind::MediumImpact); }
    void HeavyImpact() override { Play(Platform::HapticKind::HeavyImpact); }
    void RigidImpact() override { Play(Platform::HapticKind::RigidImpact); }
    void SoftImpact() override { Play(Platform::HapticKind::SoftImpact); }

private:
    void Play(Platform::HapticKind kind);

    bool _enabled = true;
    bool _playing = false;
};

}  // namespace CoreSdk::Core::Tools::Haptic
