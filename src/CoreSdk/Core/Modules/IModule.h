#pragma once

#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Modules {

// Module markers: a module carries one of them, naming the scope it lives in.
struct IModule {
    PLATFORM_INTERFACE(IModule)
};
// One level.
struct ISceneModule : IModule {
    PLATFORM_INTERFACE(ISceneModule, IModule)
};
// The whole run.
struct ICrossSceneModule : IModule {
    PLATFORM_INTERFACE(ICrossSceneModule, IModule)
};
// One spawned template instance (a character).
struct ILocalModule : IModule {
    PLATFORM_INTERFACE(ILocalModule, IModule)
};
// One group of objects inside a level.
struct IGroupModule : IModule {
    PLATFORM_INTERFACE(IGroupModule, IModule)
};

// Called on an object after a container run set its Bind members.
struct IBindListener {
    PLATFORM_INTERFACE(IBindListener)
    virtual void OnBind() = 0;
};

}  // namespace CoreSdk::Core::Modules
