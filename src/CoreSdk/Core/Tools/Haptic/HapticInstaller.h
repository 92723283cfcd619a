#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Modules/Installers.h"
#include "CoreSdk/Core/Tools/Haptic/HapticModule.h"

namespace CoreSdk::Core::Tools::Haptic {

// Sits on the cross-scene container's object: installs one haptics service under
// IHapticService, so that users bind it by the interface.
class HapticInstaller : public Modules::CrossModuleInstaller {
    PLATFORM_OBJECT(HapticInstaller, Modules::CrossModuleInstaller)

    std::vector<Modules::ModuleInfo<Modules::ICrossSceneModule>> GetModules() override {
        return {Modules::ModuleInfo<Modules::ICrossSceneModule>(IHapticService::StaticType(),
                                                                std::make_shared<HapticModule>())};
    }
};

}  // namespace CoreSdk::Core::Tools::Haptic
