#pragma once

#include <string>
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
    // The module registered under `key` in `modules`, or null.
    static Platform::Object* Find(const ModuleMap& modules, const Platform::TypeInfo& key);
};

}  // namespace CoreSdk::Core::Modules
