#pragma once

#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Api {

// The deferred notifications a MonoCallbackModel delivers to the components of its object.
struct IAwake {
    PLATFORM_INTERFACE(IAwake)
    virtual void OnAwake() = 0;
};
struct IOnEnable {
    PLATFORM_INTERFACE(IOnEnable)
    virtual void OnActivate() = 0;
};
struct IOnDisable {
    PLATFORM_INTERFACE(IOnDisable)
    virtual void OnDeactivate() = 0;
};
struct IStart {
    PLATFORM_INTERFACE(IStart)
    virtual void OnStart() = 0;
};
// The level's start phase, after OnStart. The objects that the executor's Initialize starts get
// it once all of them had their OnStart (so whatever registers itself at OnAwake or OnActivate is
// in place), lowest afterStartOrder first, equal orders in registration order. An object started
// later gets it right after its own OnStart.
struct IAfterStart {
    PLATFORM_INTERFACE(IAfterStart)
    virtual int afterStartOrder() const { return 0; }
    virtual void OnAfterStart() = 0;
};
struct IUpdate {
    PLATFORM_INTERFACE(IUpdate)
    virtual void OnUpdate() = 0;
};

}  // namespace CoreSdk::Core::Api
