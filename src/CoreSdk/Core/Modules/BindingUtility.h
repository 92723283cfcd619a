#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/TypeInfo.h"

namespace CoreSdk::Core::Modules {

// Modules by class key.
using ModuleMap = std::unordered_map<const Platform::TypeInfo*, Platform::Ref<Platform::Object>>;

// One injectable member of one target object.
struct BindField {
    Platform::Ref<Platform::Object> component;
    const Platform::BindMember* field = nullptr;
};

class BindingUtility {
public:
    // Counts the changes of what Modules::Get reads: the cross-scene container's and the current
    // scene container's module maps and which containers those are. A lookup keeps its answer
    // while the count stays; the local and group containers made at every spawn leave it alone.
    static std::uint64_t lookupVersion() { return s_lookupVersion; }
    static void LookupChanged() { ++s_lookupVersion; }

    // The injectable members of one object (its class and base classes).
    static std::vector<BindField> GetFieldsToBind(Platform::Object& target);
    // Those of every component on this one object, enabled or not.
    static std::vector<BindField> GetFieldsToBind(Platform::SceneObject& object);
    // Cross-scene module of the member's type first, then `modules`; otherwise untouched.
    // Answers whether the member was set.
    static bool Bind(const BindField& field, const ModuleMap* modules);
    static void BindFields(Platform::Object& target, const ModuleMap* modules);
    // Every component in the object's active hierarchy.
    static void BindAllFields(Platform::SceneObject& object, const ModuleMap* modules);
    // The members of the components in the object's active hierarchy that hold no live target,
    // each as "object path: Component.member"; optional members and setters are left out.
    static std::vector<std::string> EmptyBinds(Platform::SceneObject& object);
    // The module registered under `key` in `modules`, or null. Inline: looked up per character
    // per frame (a walker's mover).
    static Platform::Object* Find(const ModuleMap& modules, const Platform::TypeInfo& key) {
        auto it = modules.find(&key);
        return it == modules.end() ? nullptr : it->second.get();
    }
    // `module` as a T, as dynamic_cast answers; a module of exactly that class (the usual case)
    // without the cast's walk of the class graph.
    template <class T>
    static T* As(Platform::Object* module) {
        if (!module) return nullptr;
        if constexpr (requires { static_cast<T*>(module); }) {
            if (typeid(*module) == typeid(T)) return static_cast<T*>(module);
        }
        return dynamic_cast<T*>(module);
    }

private:
    static inline std::uint64_t s_lookupVersion = 1;
};

}  // namespace CoreSdk::Core::Modules
