/*
 * Builds the run-wide module map once, in Awake, and serves member lookups from it. Awake claims
 * the instance first, then registers component and installer modules. Binding its hierarchy
 * follows and comes back to TryToBindField through that instance.
 */
#include "CoreSdk/Core/Modules/CrossSceneContainer.h"

#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Modules {

void CrossSceneContainer::Register(const Platform::TypeInfo& key, Platform::Object& module) {
    if (_modules.count(&key)) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key.name());
    }
    _modules.emplace(&key, Platform::Ref<Platform::Object>(&module));
    BindingUtility::LookupChanged();
}

void CrossSceneContainer::Awake() {
    if (_instance) {
        sceneObject().Destroy();
        return;
    }
    _instance = Platform::Ref<CrossSceneContainer>(this);
    BindingUtility::LookupChanged();
    for (Platform::Component* c : sceneObject().components()) {
        if (dynamic_cast<ICrossSceneModule*>(c)) Register(c->GetType(), *c);
    }
    for (auto* installer : sceneObject().GetComponents<IModulesInstaller<ICrossSceneModule>>()) {
        for (auto& info : installer->GetModules()) {
            // The map holds only a Ref, so this shared pointer keeps the installer's module alive.
            _owned.push_back(info.module);
            Register(*info.type, *info.module);
        }
    }
    // Waits for every registration, so modules can receive one another in any order; no map is
    // passed because the instance set above supplies them.
    BindingUtility::BindAllFields(sceneObject(), nullptr);
    sceneObject().DontDestroyOnLoad();
}

bool CrossSceneContainer::TryToBindField(Platform::Object& target, const Platform::BindMember& member) const {
    Platform::Object* module = BindingUtility::Find(_modules, *member.type);
    if (!module) return false;
    member.set(target, module);
    return true;
}

}  // namespace CoreSdk::Core::Modules
