#pragma once

#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Modules {

enum class InitializeOrder : int {
    Init = -100,
    PreAwake = -10,
    Awake = -5,
    PostAwake = -1,
    PreStart = 0,
    Start = 1,
    PostStart = 2,
    CompleteInit = 5,
};

// Run by the level's container after injection, in ascending order.
struct ISceneInitializer {
    PLATFORM_INTERFACE(ISceneInitializer)
    virtual InitializeOrder order() const = 0;
    virtual void Initialize() = 0;
};

}  // namespace CoreSdk::Core::Modules
