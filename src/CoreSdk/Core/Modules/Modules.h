#pragma once

#include <cstdint>

#include "CoreSdk/Core/Modules/CrossSceneContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"

namespace CoreSdk::Core::Modules {

// The static entry point for code that was not present at scan time. The same functions exist
// as free functions of this namespace, so `Modules::Get<T>()` reads the same from anywhere.
template <class T>
T* Get() {
    // Looked up per character per frame (a walker's mover): the last answer holds while both
    // containers and their maps stay the same and the module lives. A miss is not kept.
    struct Answer {
        std::uint64_t mapsVersion = 0;
        Platform::ObjectId cross{};
        Platform::ObjectId scene{};
        Platform::Ref<T> module;
    };
    static Answer last;
    CrossSceneContainer* cross = CrossSceneContainer::instance();
    SceneModulesContainer* scene = SceneModulesContainer::instance();
    const Platform::ObjectId crossId = Platform::IdOf(static_cast<const Platform::Object*>(cross));
    const Platform::ObjectId sceneId = Platform::IdOf(static_cast<const Platform::Object*>(scene));
    if (last.mapsVersion == BindingUtility::mapsVersion() && last.cross == crossId && last.scene == sceneId) {
        if (T* m = last.module.get()) return m;
    }
    T* found = nullptr;
    if (cross) found = cross->TryGetModule<T>();
    if (!found && scene) found = scene->TryGetModule<T>();
    if (found) last = Answer{BindingUtility::mapsVersion(), crossId, sceneId, Platform::Ref<T>(found)};
    return found;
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
