/*
 * Gathers a level's initializers during the base container's scan and runs them in order after
 * binding. In between, before any member is bound, the container becomes the current instance.
 * Objects injected later skip the list and are initialized directly.
 */
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"

#include <algorithm>

#include "Platform/Core/ComponentCast.h"

namespace CoreSdk::Core::Modules {

namespace {
InitializeOrder OrderOf(const Platform::Ref<Platform::Component>& c) {
    auto* init = dynamic_cast<ISceneInitializer*>(c.get());
    // A destroyed component counts as Init (-100), so it sorts first and the run loop skips it.
    return init ? init->order() : InitializeOrder::Init;
}
}  // namespace

void SceneModulesContainer::CheckSceneObject(Platform::SceneObject& object) {
    for (Platform::Component* c : object.components()) {
        if (Platform::ComponentCast::To<ISceneInitializer>(c, c->typeSlot())) _initializers.emplace_back(c);
    }
}

void SceneModulesContainer::OnInitializeStart() {
    _instance = Platform::Ref<SceneModulesContainer>(this);
    BindingUtility::LookupChanged();
}

void SceneModulesContainer::OnInitializeComplete() {
    // Stable, so initializers of equal order keep their scan order.
    std::stable_sort(_initializers.begin(), _initializers.end(),
                     [](const auto& a, const auto& b) { return OrderOf(a) < OrderOf(b); });
    for (auto& c : _initializers) {
        if (auto* init = dynamic_cast<ISceneInitializer*>(c.get())) init->Initialize();
    }
}

// Looks only at the object's own components, in component order; order() is not consulted.
void SceneModulesContainer::OnInitialize(Platform::SceneObject& object) {
    for (Platform::Component* c : object.components()) {
        if (auto* init = Platform::ComponentCast::To<ISceneInitializer>(c, c->typeSlot())) init->Initialize();
    }
}

void SceneModulesContainer::OnDestroy() {
    // A newer container may have taken over already; its registration must stay.
    if (_instance.get() == this) {
        _instance = nullptr;
        BindingUtility::LookupChanged();
    }
}

}  // namespace CoreSdk::Core::Modules
