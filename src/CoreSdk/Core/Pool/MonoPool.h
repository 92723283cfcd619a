#pragma once

#include <memory>

#include "CoreSdk/Core/Pool/Pool.h"

namespace CoreSdk::Core::Pool {

// A pool described by configured fields, held in a field of a component. The pool itself is
// made (and warmed up) on first use.
template <class T>
class MonoPool : public IPool<T> {
public:
    Platform::Ref<T> _itemTemplate;
    Platform::Ref<Platform::Transform> _parent;
    int _startSize = 5;
    bool _inject = false;

    Pool<T>& pool() {
        if (!_pool) {
            // Held before the warm-up, so that an item made by it finds this pool made.
            _pool = std::make_unique<Pool<T>>(_itemTemplate.get(), _parent.get(), _startSize, _inject);
            _pool->Initialize();
        }
        return *_pool;
    }
    Platform::Transform* parent() const { return _parent.get(); }
    void InitializePool() { pool(); }
    T* Get() override { return pool().Get(); }
    void Return(T* item) override { pool().Return(item); }

private:
    std::unique_ptr<Pool<T>> _pool;
};

}  // namespace CoreSdk::Core::Pool
