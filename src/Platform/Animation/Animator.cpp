/*
 * Stores typed animation parameters by name and maps bones to transforms. Setters and getters
 * share one lookup, Typed, which finds the entry, checks its type and yields null when the access
 * must have no effect. Setters other than ResetTrigger create a missing parameter, while getters
 * leave the map alone and fall back to 0, false or null. Bones are checked against the hierarchy
 * only when they are registered.
 */
#include "Platform/Animation/Animator.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"

namespace Platform {

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// A name that already exists keeps its type and value, even if the new declaration asks for
// another type; no warning is logged.
void Animator::AddParameter(const std::string& name, AnimatorParameterType type) {
    if (!HasParameter(name)) _params.emplace(name, Param{type});
}

std::optional<AnimatorParameterType> Animator::parameterType(const std::string& name) const {
    auto it = _params.find(name);
    if (it == _params.end()) return std::nullopt;
    return it->second.type;
}

// With `create` false, an unknown name gives null silently; only a type mismatch is logged. For
// example, SetFloat("speed", 2) creates a float, so SetInteger("speed", 3) then warns and leaves 2
// in place, and GetInteger("speed") warns and returns 0.
Animator::Param* Animator::Typed(const std::string& name, AnimatorParameterType type, bool create) {
    std::pair<const std::string, Param>* entry = _last.entry;
    if (!entry || entry->first != name) {
        auto it = _params.find(name);
        if (it == _params.end()) {
            if (!create) return nullptr;
            it = _params.emplace(name, Param{type}).first;
        }
        entry = &*it;
        // Keeping this pointer is sound because inserting into a std::map does not move its
        // existing nodes.
        _last.entry = entry;
    }
    if (entry->second.type != type) {
        Log::Warning("animator on '" + sceneObject().name() + "': parameter '" + name + "' is a " +
                     TypeName(entry->second.type) + ", not a " + TypeName(type));
        return nullptr;
    }
    return &entry->second;
}

const Animator::Param* Animator::Typed(const std::string& name, AnimatorParameterType type) const {
    // The cast only lets the lookup be shared: with `create` false no parameter is added, and the
    // remembered entry is mutable.
    return const_cast<Animator*>(this)->Typed(name, type, false);
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = Typed(name, AnimatorParameterType::Float, true)) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = Typed(name, AnimatorParameterType::Float);
    return p ? p->f : 0.f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = Typed(name, AnimatorParameterType::Int, true)) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = Typed(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = Typed(name, AnimatorParameterType::Bool, true)) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = Typed(name, AnimatorParameterType::Bool);
    return p && p->b;
}
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = Typed(name, AnimatorParameterType::Trigger, true)) {
        p->b = true;
        // Counts calls, not changes of state: two sets followed by one reset leave the trigger
        // unset with a count of 2.
        ++p->fired;
    }
}
void Animator::ResetTrigger(const std::string& name) {
    // Resetting an unknown trigger does not declare it.
    if (Param* p = Typed(name, AnimatorParameterType::Trigger, false)) p->b = false;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    const Param* p = Typed(name, AnimatorParameterType::Trigger);
    return p && p->b;
}
int Animator::triggerCount(const std::string& name) const {
    const Param* p = Typed(name, AnimatorParameterType::Trigger);
    return p ? p->fired : 0;
}

void Animator::SetBoneTransform(HumanBone bone, Transform* boneTransform) {
    if (!boneTransform) {
        _bones.erase(bone);
        return;
    }
    SceneObject& boneObject = boneTransform->sceneObject();
    if (&boneObject != &sceneObject() && !boneObject.IsChildOf(sceneObject())) {
        Log::Warning("animator on '" + sceneObject().name() + "': bone '" + boneObject.name() +
                     "' is not below it");
        // A bone registered earlier under this id stays in place.
        return;
    }
    _bones[bone] = Ref<Transform>(boneTransform);
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    auto it = _bones.find(bone);
    return it == _bones.end() ? nullptr : it->second.get();
}

bool Animator::isHuman() const {
    for (const auto& [bone, ref] : _bones) {
        // An entry can outlive its transform, so a map that is not empty does not prove there is a
        // bone.
        if (ref) return true;
    }
    return false;
}

}  // namespace Platform
