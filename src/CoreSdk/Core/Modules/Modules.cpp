/*
 * Injects late objects in two passes, so cross-scene members can be set even when no level
 * container exists.
 */
#include "CoreSdk/Core/Modules/Modules.h"

namespace CoreSdk::Core::Modules {

void Initialize(Platform::SceneObject& object) {
    BindingUtility::BindAllFields(object, nullptr);
    if (auto* scene = SceneModulesContainer::instance()) scene->InitializeSceneObject(object);
}

void Bind(Platform::Object& target) {
    BindingUtility::BindFields(target, nullptr);
}

}  // namespace CoreSdk::Core::Modules
