#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "CoreSdk/Core/Modules/BindingUtility.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ModuleInfo.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/ComponentCast.h"
#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Modules {

class MonoInitializer : public Platform::Component {
    PLATFORM_OBJECT(MonoInitializer, Platform::Component)
};

template <class T>
struct IModuleContainer {
    PLATFORM_INTERFACE(IModuleContainer)
    virtual const std::vector<Platform::Ref<Platform::SceneObject>>& scope() const = 0;
    virtual void InitializeSceneObject(Platform::SceneObject& object) = 0;
};

// A container of the modules of one scope (T is the scope's marker): it scans the objects
// under it, registers every module it finds by class key, adds the modules of its installers,
// fills every Bind member and then lets subclasses run their initializers.
template <class T>
class MonoModulesContainer : public MonoInitializer, public IModuleContainer<T> {
    PLATFORM_OBJECT(MonoModulesContainer, MonoInitializer, IModuleContainer<T>)

    // Runs by itself when the object first becomes active.
    bool _autoRun = true;

    // Scan, installation, injection and initialization. A container runs once: a second run
    // meets its own keys and fails.
    void Run();

    const std::vector<Platform::Ref<Platform::SceneObject>>& scope() const override { return _scope; }

    // The module registered under TModule's class; else the first TModule found under the
    // scanned roots (inactive included), cached.
    template <class TModule>
    TModule* GetModule() {
        if (TModule* m = TryGetModule<TModule>()) return m;
        return AddModel<TModule>();
    }
    template <class TModule>
    TModule* AddModel();
    // Never searches.
    template <class TModule>
    TModule* TryGetModule() const {
        return BindingUtility::As<TModule>(BindingUtility::Find(_modules, TModule::StaticType()));
    }

    // Injects an object created after the scan (see Modules::Initialize).
    void InitializeSceneObject(Platform::SceneObject& object) override;
    void InitializeComponent(Platform::Component& component) {
        InitializeSceneObject(component.sceneObject());
    }

    const ModuleMap& modules() const { return _modules; }

protected:
    // The roots to scan: by default only the container's own object.
    virtual std::vector<Platform::Ref<Platform::Transform>> parents() {
        return {Platform::Ref<Platform::Transform>(&transform())};
    }
    virtual void CheckSceneObject(Platform::SceneObject& /*object*/) {}
    virtual void OnInitializeStart() {}
    virtual void OnInitializeComplete() {}
    virtual void OnInitialize(Platform::SceneObject& /*object*/) {}

    void Awake() override {
        if (_autoRun) Run();
    }

private:
    static const Platform::TypeInfo& KeyOf(const Platform::TypeInfo& type) {
        const Platform::TypeInfo* key = &type;
        while (key->base() && key->base()->Implements(T::StaticType())) key = key->base();
        return *key;
    }
    void Register(const Platform::TypeInfo& key, Platform::Object& module) {
        if (_modules.count(&key)) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        key.name());
        }
        _modules.emplace(&key, Platform::Ref<Platform::Object>(&module));
        MapChanged();
        _allModules.emplace_back(&module);
    }
    void Visit(Platform::SceneObject& object);
    // Only the scene containers' maps are read by Modules::Get.
    static void MapChanged() {
        if constexpr (std::is_same_v<T, ISceneModule>) BindingUtility::LookupChanged();
    }

    std::vector<Platform::Ref<Platform::SceneObject>> _scope;
    ModuleMap _modules;
    std::vector<Platform::Ref<Platform::Object>> _allModules;
    std::vector<BindField> _fields;
    std::vector<std::shared_ptr<Platform::Object>> _owned;
};

template <class T>
void MonoModulesContainer<T>::Visit(Platform::SceneObject& root) {
    // One walk in place, in the same depth-first order, with no copied lists of components and
    // children per object: an object's transform is always its first live component (a transform
    // goes only with its object), so a new object starts where the components' object changes.
    Platform::SceneObject* current = nullptr;
    root.ForEachComponentInChildren<Platform::Component>(
        [this, &current](Platform::Component& c) {
            Platform::SceneObject& object = c.sceneObject();
            if (&object != current) {
                if (current) CheckSceneObject(*current);
                current = &object;
                _scope.emplace_back(&object);
            }
            if (Platform::ComponentCast::To<T>(&c, c.typeSlot())) Register(KeyOf(c.GetType()), c);
            // As BindingUtility::GetFieldsToBind(object), without its lists per object and component.
            for (const auto& member : c.GetType().bindMembers())
                _fields.push_back(BindField{Platform::Ref<Platform::Object>(&c), &member});
        },
        true);
    if (current) CheckSceneObject(*current);
}

template <class T>
void MonoModulesContainer<T>::Run() {
    for (auto& root : parents()) {
        if (Platform::Transform* t = root.get()) Visit(t->sceneObject());
    }
    for (auto* installer : sceneObject().template GetComponents<IModulesInstaller<T>>()) {
        for (auto& info : installer->GetModules()) {
            _owned.push_back(info.module);
            Register(*info.type, *info.module);
            auto fields = BindingUtility::GetFieldsToBind(*info.module);
            _fields.insert(_fields.end(), fields.begin(), fields.end());
        }
    }
    OnInitializeStart();

    // Targets are bound one after the other in order of first appearance; each is told once
    // all of its own members are set.
    std::vector<Platform::ObjectId> order;
    std::unordered_map<Platform::ObjectId, std::vector<const BindField*>> groups;
    for (const auto& f : _fields) {
        auto [it, added] = groups.try_emplace(f.component.id());
        if (added) order.push_back(f.component.id());
        it->second.push_back(&f);
    }
    for (const auto& id : order) {
        const auto& group = groups[id];
        for (const BindField* f : group) BindingUtility::Bind(*f, &_modules);
        if (Platform::Object* target = group.front()->component.get()) {
            if (auto* listener = dynamic_cast<IBindListener*>(target)) listener->OnBind();
        }
    }
    OnInitializeComplete();
}

template <class T>
template <class TModule>
TModule* MonoModulesContainer<T>::AddModel() {
    for (auto& root : parents()) {
        Platform::Transform* t = root.get();
        if (!t) continue;
        if (TModule* hit = t->sceneObject().template GetComponentInChildren<TModule>(true)) {
            if (!dynamic_cast<T*>(hit)) throw std::bad_cast();
            auto* asObject = dynamic_cast<Platform::Object*>(hit);
            _modules[&TModule::StaticType()] = Platform::Ref<Platform::Object>(asObject);
            MapChanged();
            return hit;
        }
    }
    return nullptr;
}

template <class T>
void MonoModulesContainer<T>::InitializeSceneObject(Platform::SceneObject& object) {
    for (Platform::Component* c : object.GetComponentsInChildren<Platform::Component>(true)) {
        if (Platform::ComponentCast::To<T>(c, c->typeSlot())) {
            _modules[&c->GetType()] = Platform::Ref<Platform::Object>(c);
            MapChanged();
        }
    }
    for (Platform::Component* c : object.GetComponentsInChildren<Platform::Component>(false)) {
        BindingUtility::BindFields(*c, &_modules);
    }
    OnInitialize(object);
}

// The container of one spawned template instance; itself a local module, so the template's
// components can bind it.
class LocalModulesContainer : public MonoModulesContainer<ILocalModule>, public ILocalModule {
    PLATFORM_OBJECT(LocalModulesContainer, MonoModulesContainer<ILocalModule>, ILocalModule)
};

// The container of one group of objects inside a level.
class GroupModulesContainer : public MonoModulesContainer<IGroupModule> {
    PLATFORM_OBJECT(GroupModulesContainer, MonoModulesContainer<IGroupModule>)
};

}  // namespace CoreSdk::Core::Modules
