#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Tools/Haptic/HapticService.h"

namespace CoreSdk::Core::Tools::Haptic {

// The haptics service as a module of the whole run.
class HapticModule : public HapticService, public Modules::ICrossSceneModule {
    PLATFORM_OBJECT(HapticModule, HapticService, Modules::ICrossSceneModule)
};

}  // namespace CoreSdk::Core::Tools::Haptic
