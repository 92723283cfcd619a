#pragma once

#include <cstdint>

#include "CoreSdk/Core/Modules/CrossSceneContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"

namespace CoreSdk::Core::Modules {

namespace detail {

// The last answer of Get<T>, with what it was read from.
template <class T>
struct KeptModule {
    std::uint64_t version = 0;
    bool cross = false;
    bool scene = false;
    Platform::Ref<T> module;
};
template <class T>
inline KeptModule<T> kept{};

// The lookup itself, out of line: taken only when the kept answer does not hold.
template <class T>
[[gnu::noinline]] T* Lookup() {
    CrossSceneContainer* cross = CrossSceneContainer::instance();
    SceneModulesContainer* scene = SceneModulesContainer::instance();
    T* found = nullptr;
    if (cross) found = cross->TryGetModule<T>();
    if (!found && scene) found = scene->TryGetModule<T>();
    if (found) {
        kept<T> = KeptModule<T>{BindingUtility::lookupVersion(), cross != nullptr, scene != nullptr,
                                Platform::Ref<T>(found)};
    }
    return found;
}

}  // namespace detail

// The static entry point for code that was not present at scan time. The same functions exist
// as free functions of this namespace, so `Modules::Get<T>()` reads the same from anywhere.
template <class T>
T* Get() {
    // Looked up per character per frame (a walker's mover): the last answer holds while the maps
    // it reads and their containers stay (a new container or a change of either map counts in
    // the lookup version; a container destroyed shows in its handle) and the module lives. A miss
    // is not kept.
    const detail::KeptModule<T>& last = detail::kept<T>;
    if (last.version == BindingUtility::lookupVersion() &&
        last.cross == (CrossSceneContainer::instance() != nullptr) &&
        last.scene == (SceneModulesContainer::instance() != nullptr)) {
        if (T* m = last.module.get()) return m;
    }
    return detail::Lookup<T>();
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
