#pragma once

#include <string>

#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Pool {

// A source of instances addressed by a string id. IFabric<> answers which ids it serves;
// IFabric<T> makes and takes back instances of T.
template <class T = void>
struct IFabric;

template <>
struct IFabric<void> {
    PLATFORM_INTERFACE(IFabric)
    virtual bool Contains(const std::string& id) = 0;
};

template <class T>
struct IFabric : IFabric<void> {
    PLATFORM_INTERFACE(IFabric, IFabric<void>)
    // Null when it cannot make one.
    virtual T* Get(const std::string& id) = 0;
    virtual void Return(T* instance) = 0;
};

}  // namespace CoreSdk::Core::Pool
