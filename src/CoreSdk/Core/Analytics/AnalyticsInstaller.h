#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Analytics/BaseAnalytics.h"
#include "CoreSdk/Core/Analytics/DruneAnalytics.h"
#include "CoreSdk/Core/Modules/Installers.h"

namespace CoreSdk::Core::Analytics {

// Sits on the cross-scene container's object: installs the analytics service under IAnalytics.
class AnalyticsInstaller : public Modules::CrossModuleInstaller {
    PLATFORM_OBJECT(AnalyticsInstaller, Modules::CrossModuleInstaller)

    std::vector<Modules::ModuleInfo<Modules::ICrossSceneModule>> GetModules() override {
        return {Modules::ModuleInfo<Modules::ICrossSceneModule>(IAnalytics::StaticType(), GetAnalytics())};
    }

protected:
    virtual std::shared_ptr<BaseAnalytics> GetAnalytics() = 0;
};

// The installer the game uses; it installs the SDK-backed service.
class DebugAnalyticsInstaller : public AnalyticsInstaller {
    PLATFORM_OBJECT(DebugAnalyticsInstaller, AnalyticsInstaller)

protected:
    std::shared_ptr<BaseAnalytics> GetAnalytics() override { return std::make_shared<DruneAnalytics>(); }
};

}  // namespace CoreSdk::Core::Analytics
