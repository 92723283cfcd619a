#include "CoreSdk/Core/Api/Actualize/Actualizer.h"

#include "Platform/Core/SceneObject.h"

namespace CoreSdk::Core::Api::Actualize {

void Actualizer::Actualize() {
    if (!_collected) {
        _collected = true;
        for (IActualize* a : sceneObject().GetComponentsInChildren<IActualize>(_includeInactive)) {
            _actualizes.emplace_back(a);
        }
    }
    // A copy: a refresh may destroy one of the others.
    const std::vector<Platform::Ref<IActualize>> all = _actualizes;
    for (const auto& a : all) {
        if (IActualize* target = a.get()) target->Actualize();
    }
}

}  // namespace CoreSdk::Core::Api::Actualize
