#include "Headless/LevelLookups.h"

namespace Headless {

using Platform::Ref;
using Platform::SceneObject;

const std::vector<Ref<SceneObject>>& LevelLookups::NamedRefs(const SceneObject& root, const std::string& name,
                                                             bool includeInactive) {
    Forget();
    NameKey key{root.instanceId(), name, includeInactive};
    auto it = _named.find(key);
    if (it == _named.end()) {
        std::vector<Ref<SceneObject>> found;
        for (auto* t : root.GetComponentsInChildren<Platform::Transform>(includeInactive)) {
            if (t->sceneObject().name() == name) found.emplace_back(&t->sceneObject());
        }
        it = _named.emplace(std::move(key), std::move(found)).first;
    }
    return it->second;
}

std::vector<SceneObject*> LevelLookups::Named(const SceneObject& root, const std::string& name,
                                              bool includeInactive) {
    std::vector<SceneObject*> out;
    for (const auto& o : NamedRefs(root, name, includeInactive)) {
        if (o) out.push_back(o.get());
    }
    return out;
}

SceneObject* LevelLookups::Child(const SceneObject& root, const std::string& name) {
    for (const auto& o : NamedRefs(root, name, true)) {
        if (o) return o.get();
    }
    return nullptr;
}

}  // namespace Headless
