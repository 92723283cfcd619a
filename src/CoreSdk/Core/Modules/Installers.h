/*
 * Gives the scene and cross-scene scopes their installer component types; GetModules stays pure,
 * so a concrete subclass must supply it.
 */
#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ModuleInfo.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Modules {

class SceneModulesInstaller : public Platform::Component, public IModulesInstaller<ISceneModule> {
    PLATFORM_OBJECT(SceneModulesInstaller, Platform::Component, IModulesInstaller<ISceneModule>)
};

// Read in the cross-scene container's Awake, from that container's own object only.
class CrossModuleInstaller : public Platform::Component, public IModulesInstaller<ICrossSceneModule> {
    PLATFORM_OBJECT(CrossModuleInstaller, Platform::Component, IModulesInstaller<ICrossSceneModule>)
};

}  // namespace CoreSdk::Core::Modules
