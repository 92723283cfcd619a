/*
 * Fills objects' injectable members with registered modules, matched by the member's declared
 * type. Collecting pairs each member with its owner, Bind resolves one pair, and the hierarchy
 * walk repeats both for each component. EmptyBinds stands apart from that path: it sets nothing
 * and only reports what is still unfilled.
 */
#include "CoreSdk/Core/Modules/BindingUtility.h"

#include "CoreSdk/Core/Modules/CrossSceneContainer.h"

namespace CoreSdk::Core::Modules {

std::vector<BindField> BindingUtility::GetFieldsToBind(Platform::Object& target) {
    std::vector<BindField> out;
    for (const auto& member : target.GetType().bindMembers()) {
        out.push_back(BindField{Platform::Ref<Platform::Object>(&target), &member});
    }
    return out;
}

std::vector<BindField> BindingUtility::GetFieldsToBind(Platform::SceneObject& object) {
    std::vector<BindField> out;
    for (Platform::Component* c : object.components()) {
        auto fields = GetFieldsToBind(*c);
        out.insert(out.end(), fields.begin(), fields.end());
    }
    return out;
}

std::vector<std::string> BindingUtility::EmptyBinds(Platform::SceneObject& object) {
    std::vector<std::string> out;
    for (Platform::Component* c : object.GetComponentsInChildren<Platform::Component>(false)) {
        for (const auto& member : c->GetType().bindMembers()) {
            if (member.optional || !member.isSet || member.isSet(*c)) continue;
            std::string path = c->sceneObject().name();
            // Parents are prepended up to the root: Hand under Arm under Body becomes
            // Body/Arm/Hand.
            for (const Platform::Transform* t = c->transform().parent(); t; t = t->parent())
                path = t->sceneObject().name() + "/" + path;
            out.push_back(path + ": " + c->GetType().name() + "." + member.name);
        }
    }
    return out;
}

bool BindingUtility::Bind(const BindField& field, const ModuleMap* modules) {
    Platform::Object* target = field.component.get();
    // The owner is held by Ref, so it may be gone by the time the pair is resolved.
    if (!target) return false;
    if (CrossSceneContainer* cross = CrossSceneContainer::instance()) {
        if (cross->TryToBindField(*target, *field.field)) return true;
    }
    if (modules) {
        // The key is the exact declared type, so a module registered under a derived class does
        // not match a member of its base type.
        if (Platform::Object* module = Find(*modules, *field.field->type)) {
            field.field->set(*target, module);
            return true;
        }
    }
    return false;
}

void BindingUtility::BindFields(Platform::Object& target, const ModuleMap* modules) {
    // Bind's answer is dropped, so one unmatched member does not stop the rest.
    for (const auto& f : GetFieldsToBind(target)) Bind(f, modules);
}

void BindingUtility::BindAllFields(Platform::SceneObject& object, const ModuleMap* modules) {
    for (Platform::Component* c : object.GetComponentsInChildren<Platform::Component>(false)) {
        BindFields(*c, modules);
    }
}

}  // namespace CoreSdk::Core::Modules
