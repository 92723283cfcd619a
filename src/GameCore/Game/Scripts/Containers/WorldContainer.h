#pragma once

#include <algorithm>
#include <vector>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/TypeInfo.h"

namespace GameCore::Game::Scripts::Containers {

// A level register of components of one kind. `items` holds those registered now; `allItems`
// every instance ever added or announced, repeats included, and never shrinks. Entries are weak:
// a destroyed instance reads null in `allItems` and is skipped by `items()`'s users.
template <class T>
class WorldContainer : public Platform::Object {
    PLATFORM_OBJECT(WorldContainer, Platform::Object)

    const std::vector<Platform::Ref<T>>& allItems() const { return _allItems; }
    const std::vector<Platform::Ref<T>>& items() const { return _items; }

    bool Contains(const T& instance) const {
        return std::any_of(_items.begin(), _items.end(),
                           [&](const Platform::Ref<T>& r) { return r.get() == &instance; });
    }
    // Nothing when registered already; else appended to allItems and items, then onAdd.
    void Add(T& instance) {
        if (Contains(instance)) return;
        _allItems.emplace_back(&instance);
        _items.emplace_back(&instance);
        onAdd.Dispatch(&instance);
    }
    // Announces an instance that will register later: allItems only, no signal.
    void FutureAdd(T& instance) {
        if (Contains(instance)) return;
        _allItems.emplace_back(&instance);
    }
    void Remove(T& instance) {
        auto it = std::find_if(_items.begin(), _items.end(),
                               [&](const Platform::Ref<T>& r) { return r.get() == &instance; });
        if (it == _items.end()) return;
        _items.erase(it);
        onRemove.Dispatch(&instance);
    }

    Marvek::Core::Signals::TheSignal<T*> onAdd;
    Marvek::Core::Signals::TheSignal<T*> onRemove;

private:
    std::vector<Platform::Ref<T>> _allItems;
    std::vector<Platform::Ref<T>> _items;
};

// A register whose members share a modifiable speed (only its modifiers are ever applied).
template <class T>
class SpeedContainer : public WorldContainer<T> {
    PLATFORM_OBJECT(SpeedContainer, WorldContainer<T>)

    ModifiedValue<float> speed{0.f};
};

}  // namespace GameCore::Game::Scripts::Containers
