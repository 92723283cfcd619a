#include "CoreSdk/Core/Tools/Haptic/HapticService.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/Ref.h"

namespace CoreSdk::Core::Tools::Haptic {

HapticService::HapticService() {
    if (!Platform::Engine::HasCurrent()) return;
    // The library outlives the run's services; the handle keeps a late report off a gone service.
    Platform::Ref<HapticService> self(this);
    Platform::Engine::Current().System<Platform::Haptics>().patternStopped.Add([self] {
        if (HapticService* s = self.get()) s->_playing = false;
    });
}

void HapticService::Play(Platform::HapticKind kind) {
    if (!_enabled || !Platform::Engine::HasCurrent()) return;
    // A library switched off plays nothing and never reports a stop, so nothing is playing then.
    if (Platform::Engine::Current().System<Platform::Haptics>().Play(kind)) _playing = true;
}

}  // namespace CoreSdk::Core::Tools::Haptic
