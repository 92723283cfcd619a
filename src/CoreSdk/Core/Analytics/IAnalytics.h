#pragma once

#include <string>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Analytics {

// The analytics service: design events and checkpoints by name, once it is loaded. The
// interface holds the `loaded` signal itself, dispatched when the service becomes loaded.
class IAnalytics {
    PLATFORM_INTERFACE(IAnalytics)

    virtual bool isLoaded() const = 0;
    virtual void SendDesignEvent(const std::string& eventName) = 0;
    // A design event named group + "_" + eventName.
    virtual void SendEvent(const std::string& eventName, const std::string& group) = 0;
    virtual void SendCheckpoint(const std::string& checkpointName) = 0;

    Marvek::Core::Signals::TheSignal<> loaded;
};

}  // namespace CoreSdk::Core::Analytics
