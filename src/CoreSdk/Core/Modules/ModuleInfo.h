#pragma once

#include <memory>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Modules {

// A module returned by an installer and the key it is registered under. Installers make new
// plain objects; the container keeps them alive for its own lifetime.
template <class T>
struct ModuleInfo {
    const Platform::TypeInfo* type = nullptr;
    std::shared_ptr<Platform::Object> module;

    // Keyed by the module's exact run-time class.
    template <class M>
    explicit ModuleInfo(std::shared_ptr<M> m) : type(&m->GetType()), module(std::move(m)) {}
    // Keyed explicitly (for example by an interface).
    template <class M>
    ModuleInfo(const Platform::TypeInfo& key, std::shared_ptr<M> m) : type(&key), module(std::move(m)) {}
};

template <class T>
struct IModulesInstaller {
    PLATFORM_INTERFACE(IModulesInstaller)
    virtual std::vector<ModuleInfo<T>> GetModules() = 0;
};

}  // namespace CoreSdk::Core::Modules
