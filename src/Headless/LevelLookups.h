#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Platform/Core/ComponentCast.h"
#include "Platform/Core/HierarchyVersion.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Headless {

// Walks over a level that are answered again from what the last walk found while nothing it
// depends on has changed: the scripted player looks at the same screens many times a second,
// and the level changes far less often.
// - Switched-on objects only: answers hold while the engine's hierarchy version holds, which a
//   frame of play may well change. One walk of a root answers for every component type and name
//   asked of it so far, so that several looks at the level after a change cost one walk.
// - Switched-off objects too (the level's idle pools, its closed screens): answers hold while the
//   structure version holds, so that objects switching on and off do not throw them away. These
//   walks are long and rare, one per type or name asked.
// Results come in the walk's own order, as raw pointers valid for one call.
class LevelLookups {
public:
    // The same list as root.GetComponentsInChildren<T>(includeInactive).
    template <class T>
    std::vector<T*> InChildren(const Platform::SceneObject& root, bool includeInactive) {
        static_assert(std::is_base_of_v<Platform::Component, T>, "a lookup of components");
        const std::vector<Platform::Ref<Platform::Component>>& found =
            includeInactive ? AllOfType<T>(root) : ActiveOfType(root, TypeIndex(&kTypeKey<T>, &Is<T>));
        std::vector<T*> out;
        out.reserve(found.size());
        for (const auto& r : found) {
            if (Platform::Component* c = r.get()) out.push_back(static_cast<T*>(c));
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
    using IsType = bool (*)(Platform::Component&, std::uint32_t slot);

    template <class T>
    static bool Is(Platform::Component& c, std::uint32_t slot) {
        return Platform::ComponentCast::To<T>(&c, slot) != nullptr;
    }

    // One walk of switched-on objects from one root: its finds per type and per name asked so far,
    // at the hierarchy version it was made at. A walk made again refills its lists in place.
    struct ActiveWalk {
        std::uint64_t version = 0;
        std::vector<std::vector<Platform::Ref<Platform::Component>>> components;
        std::vector<std::vector<Platform::Ref<Platform::SceneObject>>> named;
    };
    using WalkKey = std::tuple<Platform::ObjectId, const void*>;
    using NameKey = std::tuple<Platform::ObjectId, std::string>;

    template <class T>
    const std::vector<Platform::Ref<Platform::Component>>& AllOfType(const Platform::SceneObject& root) {
        ForgetChangedStructure();
        const WalkKey key{root.instanceId(), &kTypeKey<T>};
        auto it = _allWalks.find(key);
        if (it == _allWalks.end()) {
            std::vector<Platform::Ref<Platform::Component>> found;
            for (T* t : root.GetComponentsInChildren<T>(true))
                found.emplace_back(static_cast<Platform::Component*>(t));
            it = _allWalks.emplace(key, std::move(found)).first;
        }
        return it->second;
    }
    const std::vector<Platform::Ref<Platform::SceneObject>>& AllNamed(const Platform::SceneObject& root,
                                                                      const std::string& name);
    void ForgetChangedStructure();

    // The place of a component type among those asked so far (added when new).
    std::size_t TypeIndex(const void* key, IsType is);
    std::size_t NameIndex(const std::string& name);
    const std::vector<Platform::Ref<Platform::Component>>& ActiveOfType(const Platform::SceneObject& root,
                                                                        std::size_t type);
    // The walk of `root` for this hierarchy version, made again when it misses a type or a name.
    ActiveWalk& ActiveWalkOf(const Platform::SceneObject& root);
    // Tells which registered types the components of this slot are; false for none.
    bool LearnSlot(Platform::Component& c, std::uint32_t slot);

    struct TypeEntry {
        const void* key;
        IsType is;
    };
    std::vector<TypeEntry> _types;
    std::vector<std::string> _names;
    // Per type slot, whether it is of any registered type and of which, once told (forgotten
    // when a type is added).
    static constexpr std::uint8_t kSlotUnknown = 0;
    static constexpr std::uint8_t kSlotOfNone = 1;
    static constexpr std::uint8_t kSlotOfSome = 2;
    std::vector<std::uint8_t> _slotState;
    std::vector<std::vector<std::size_t>> _slotTypes;

    // Walks by root; the roots of levels gone are dropped once there are this many.
    static constexpr std::size_t kMaxActiveWalks = 64;
    std::map<Platform::ObjectId, ActiveWalk> _activeWalks;
    std::uint64_t _structureVersion = 0;
    std::map<WalkKey, std::vector<Platform::Ref<Platform::Component>>> _allWalks;
    std::map<NameKey, std::vector<Platform::Ref<Platform::SceneObject>>> _allNamed;
};

}  // namespace Headless
