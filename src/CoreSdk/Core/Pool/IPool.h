#pragma once

#include "Platform/Core/Ref.h"
#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Pool {

// A source of reusable instances. Return takes an item back; a missing (null) item is ignored, so
// callers keep handed-out items in a Platform::Ref and return `ref.get()`.
template <class T>
struct IPool {
    PLATFORM_INTERFACE(IPool)
    virtual T* Get() = 0;
    virtual void Return(T* item) = 0;
};

// An item that is told the pool it was made by. It holds the pool weakly: a destroyed pool
// reads as missing.
template <class T>
struct IPoolItem {
    PLATFORM_INTERFACE(IPoolItem)
    virtual Platform::Ref<IPool<T>> pool() const = 0;
    virtual void pool(Platform::Ref<IPool<T>> value) = 0;
};

// Told each time the item is handed out (after it was switched on).
struct IOnPoolGet {
    PLATFORM_INTERFACE(IOnPoolGet)
    virtual void OnGet() = 0;
};

// Told each time the item is taken back (after it was switched off and put back in place).
struct IOnPoolReturn {
    PLATFORM_INTERFACE(IOnPoolReturn)
    virtual void OnReturn() = 0;
};

}  // namespace CoreSdk::Core::Pool
