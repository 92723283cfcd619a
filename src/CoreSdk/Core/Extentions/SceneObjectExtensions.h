#pragma once

#include "CoreSdk/Core/Extentions/SceneObjectResolve.h"

namespace Marvek::Core::Extentions {

class SceneObjectExtensions {
public:
    SceneObjectExtensions() = delete;

    // Switches each entry's object (a scene object, or a component's object) on or off, in
    // order, stopping at the first missing entry.
    template <class Range>
    static void SetActive(const Range& entries, bool active) {
        for (const auto& e : entries) {
            Platform::SceneObject* o = Detail::SceneObjectOf(e);
            if (!o) return;
            o->SetActive(active);
        }
    }
};

}  // namespace Marvek::Core::Extentions
