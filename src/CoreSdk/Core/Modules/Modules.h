#pragma once

#include "CoreSdk/Core/Modules/CrossSceneContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"

namespace CoreSdk::Core::Modules {

// The static entry point for code that was not present at scan time. The same functions exist
// as free functions of this namespace, so `Modules::Get<T>()` reads the same from anywhere.
template <class T>
T* Get() {
    if (auto* cross = CrossSceneContainer::instance()) {
        if (T* m = cross->TryGetModule<T>()) return m;
    }
    if (auto* scene = SceneModulesContainer::instance()) return scene->TryGetModule<T>();
    return nullptr;
}

// Injects an object spawned after the level's scan: cross-scene members of its active
// hierarchy, then the current scene container's registration and binding.
void Initialize(Platform::SceneObject& object);
// Sets the cross-scene Bind members of a plain object.
void Bind(Platform::Object& target);

class Modules {
public:
    template <class T>
    static T* Get() {
        return Modules::template GetImpl<T>();
    }
    static void Initialize(Platform::SceneObject& object) { ::CoreSdk::Core::Modules::Initialize(object); }
    static void Bind(Platform::Object& target) { ::CoreSdk::Core::Modules::Bind(target); }

private:
    template <class T>
    static T* GetImpl() {
        return ::CoreSdk::Core::Modules::Get<T>();
    }
};

}  // namespace CoreSdk::Core::Modules
