/*
 * Finds an object under a root by name and remembers the answer under the root's instance id and
 * that name, so a repeated lookup need not walk the subtree again.
 */
#include "GameCore/Game/Loading/LevelLookups.h"

namespace GameCore::Game::Loading {

Platform::SceneObject* LevelLookups::Child(const Platform::SceneObject& root, const std::string& name) {
    Forget();
    ChildKey key{root.instanceId(), name};
    auto it = _children.find(key);
    if (it == _children.end()) {
        Platform::Ref<Platform::SceneObject> found;
        for (auto* t : root.GetComponentsInChildren<Platform::Transform>(true)) {
            if (t->sceneObject().name() == name) {
                found = Platform::Ref<Platform::SceneObject>(&t->sceneObject());
                break;
            }
        }
        // A miss is stored as well, as an empty reference; of several objects with the same name,
        // the first one met wins.
        it = _children.emplace(std::move(key), found).first;
    }
    return it->second.get();
}

}  // namespace GameCore::Game::Loading
