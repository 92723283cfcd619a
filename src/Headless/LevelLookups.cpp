#include "Headless/LevelLookups.h"

namespace Headless {

using Platform::Ref;
using Platform::SceneObject;

namespace {
// Objects only, as GetComponentsInChildren walks them (this one first, then depth first; an
// inactive one ends its branch unless `includeInactive`), with no component looked at.
void CollectNamed(SceneObject& o, const std::string& name, bool includeInactive,
                  std::vector<Ref<SceneObject>>& out) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    if (o.name() == name) out.emplace_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) CollectNamed(o.GetChild(i), name, includeInactive, out);
}
}  // namespace

const std::vector<Ref<SceneObject>>& LevelLookups::NamedRefs(const SceneObject& root, const std::string& name,
                                                             bool includeInactive) {
    Forget();
    NameKey key{root.instanceId(), name, includeInactive};
    auto it = _named.find(key);
    if (it == _named.end()) {
        std::vector<Ref<SceneObject>> found;
        CollectNamed(root.transform().sceneObject(), name, includeInactive, found);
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
