#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "CoreSdk/Core/Modules/BindingUtility.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ModuleInfo.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Modules {

// The single container of the modules that live for the whole run. It sits in the loading
// scene, registers the cross-scene modules of its own object and its installers, binds its own
// active hierarchy and survives every later scene load.
class CrossSceneContainer : public Platform::Component {
    PLATFORM_OBJECT(CrossSceneContainer, Platform::Component)

    static CrossSceneContainer* instance() { return _instance.get(); }

    const ModuleMap& modules() const { return _modules; }

    template <class T>
    T* TryGetModule() const {
        return BindingUtility::As<T>(BindingUtility::Find(_modules, T::StaticType()));
    }
    // A missing key is an error.
    template <class T>
    T& GetModule() const {
        if (T* m = TryGetModule<T>()) return *m;
        throw std::out_of_range("The given key '" + T::StaticType().name() +
                                "' was not present in the dictionary.");
    }
    // Sets the member when a module of its declared type is registered here.
    bool TryToBindField(Platform::Object& target, const Platform::BindMember& member) const;

protected:
    void Awake() override;

private:
    void Register(const Platform::TypeInfo& key, Platform::Object& module);

    static inline Platform::Ref<CrossSceneContainer> _instance;
    ModuleMap _modules;
    std::vector<std::shared_ptr<Platform::Object>> _owned;
};

}  // namespace CoreSdk::Core::Modules
