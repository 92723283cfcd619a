#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Pool/IFabric.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Pool {

// The level's registry of fabrics, filed by the instance type they were registered for. A
// request goes to the first fabric registered for that type whose Contains answers true.
// Fabrics are held weakly (they must derive from Platform::Object); a destroyed one is skipped.
class SceneFabrics : public Platform::Component, public Modules::ISceneModule {
    PLATFORM_OBJECT(SceneFabrics, Platform::Component, Modules::ISceneModule)

    template <class T>
    void AddFabric(IFabric<T>& fabric) {
        _fabrics[typeid(T)].emplace_back(static_cast<IFabric<>*>(&fabric));
    }

    template <class T>
    bool TryGetFabric(const std::string& id, IFabric<T>*& fabric) {
        fabric = nullptr;
        auto it = _fabrics.find(typeid(T));
        if (it == _fabrics.end()) return false;
        for (const auto& entry : it->second) {
            IFabric<>* f = entry.get();
            if (!f || !f->Contains(id)) continue;
            if (auto* typed = dynamic_cast<IFabric<T>*>(f)) {
                fabric = typed;
                return true;
            }
        }
        return false;
    }

    // The instance, or null when no fabric serves the id.
    template <class T>
    T* Get(const std::string& id) {
        IFabric<T>* fabric = nullptr;
        return TryGetFabric<T>(id, fabric) ? fabric->Get(id) : nullptr;
    }

    template <class T>
    void Return(const std::string& id, T* instance) {
        IFabric<T>* fabric = nullptr;
        if (TryGetFabric<T>(id, fabric)) fabric->Return(instance);
    }

private:
    std::unordered_map<std::type_index, std::vector<Platform::Ref<IFabric<>>>> _fabrics;
};

}  // namespace CoreSdk::Core::Pool
