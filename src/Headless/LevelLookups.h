#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Platform/Core/HierarchyVersion.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Headless {

// Walks over a level that are answered again from what the last walk found while nothing in the
// hierarchy has changed (the engine's hierarchy version holds): the scripted player looks at the
// same screens many times a second, and the level changes far less often. Results come in the
// walk's own order, as raw pointers valid for one call.
class LevelLookups {
public:
    // The same list as root.GetComponentsInChildren<T>(includeInactive).
    template <class T>
    std::vector<T*> InChildren(const Platform::SceneObject& root, bool includeInactive) {
        static_assert(std::is_base_of_v<Platform::Component, T>, "a lookup of components");
        Forget();
        const WalkKey key{root.instanceId(), &kTypeKey<T>, includeInactive};
        auto it = _walks.find(key);
        if (it == _walks.end()) {
            std::vector<Platform::Ref<Platform::Component>> found;
            for (T* t : root.GetComponentsInChildren<T>(includeInactive))
                found.emplace_back(static_cast<Platform::Component*>(t));
            it = _walks.emplace(key, std::move(found)).first;
        }
        std::vector<T*> out;
        out.reserve(it->second.size());
        for (const auto& c : it->second) {
            if (c) out.push_back(static_cast<T*>(c.get()));
        }
        return out;
    }

    // Every object named `name` at or below `root`, in hierarchy order.
    std::vector<Platform::SceneObject*> Named(const Platform::SceneObject& root, const std::string& name,
                                              bool includeInactive);
    // The first object named `name` at or below `root`, switched on or not, in hierarchy order.
    Platform::SceneObject* Child(const Platform::SceneObject& root, const std::string& name);

private:
    // One address per component type: a map keyed by type_index would compare type names.
    template <class T>
    static constexpr char kTypeKey = 0;
    using WalkKey = std::tuple<Platform::ObjectId, const void*, bool>;
    using NameKey = std::tuple<Platform::ObjectId, std::string, bool>;

    const std::vector<Platform::Ref<Platform::SceneObject>>& NamedRefs(const Platform::SceneObject& root,
                                                                       const std::string& name,
                                                                       bool includeInactive);

    // Drops every answer once the hierarchy changed since they were found.
    void Forget() {
        const std::uint64_t now = Platform::HierarchyVersion::current();
        if (now == _version) return;
        _version = now;
        _walks.clear();
        _named.clear();
    }

    std::uint64_t _version = 0;
    std::map<WalkKey, std::vector<Platform::Ref<Platform::Component>>> _walks;
    std::map<NameKey, std::vector<Platform::Ref<Platform::SceneObject>>> _named;
};

}  // namespace Headless
