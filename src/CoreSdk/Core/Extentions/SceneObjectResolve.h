#pragma once

#include <type_traits>

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::Extentions::Detail {

// The scene object behind a list entry: a scene object, a component, an interface of a
// component, or a handle to any of these. Null for a missing (empty or destroyed) entry.
template <class T>
Platform::SceneObject* SceneObjectOf(T* p) {
    using U = std::remove_const_t<T>;
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<Platform::SceneObject, U>) {
        return const_cast<U*>(p);
    } else if constexpr (std::is_base_of_v<Platform::Component, U>) {
        return &p->sceneObject();
    } else {
        static_assert(std::is_polymorphic_v<U>, "entries must be scene objects or components");
        const auto* c = dynamic_cast<const Platform::Component*>(p);
        return c ? &c->sceneObject() : nullptr;
    }
}

template <class T>
Platform::SceneObject* SceneObjectOf(const Platform::Ref<T>& r) {
    return SceneObjectOf(r.get());
}

}  // namespace Marvek::Core::Extentions::Detail
