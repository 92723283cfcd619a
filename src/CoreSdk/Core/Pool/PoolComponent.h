#pragma once

#include <memory>

#include "CoreSdk/Core/Pool/Pool.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Pool {

// A component that pools a template found among its own children; idle items wait under it.
// The pool is made when the object first becomes active, or on first use.
template <class T>
class PoolComponent : public Platform::Component, public IPool<T> {
    PLATFORM_OBJECT(PoolComponent, Platform::Component, IPool<T>)

    // With true the template itself is queued after the warm-up copies, as the last idle item.
    virtual bool returnTemplate() const { return true; }
    virtual T* GetTemplate() = 0;
    virtual int GetStartSize() = 0;

    // Null while there is no usable template (a template must lie below this object).
    Pool<T>* pool() { return Initialize(); }
    Pool<T>* Initialize() {
        if (_pool) return _pool.get();
        T* tpl = GetTemplate();
        if (!tpl || !tpl->sceneObject().IsChildOf(sceneObject())) return nullptr;
        _pool = std::make_unique<Pool<T>>(tpl, &transform(), GetStartSize(), false);
        _pool->Initialize();
        if (returnTemplate()) _pool->Return(tpl);
        return _pool.get();
    }

    T* Get() override {
        Pool<T>* p = pool();
        return p ? p->Get() : nullptr;
    }
    void Return(T* item) override {
        if (Pool<T>* p = pool()) p->Return(item);
    }

protected:
    void Awake() override { Initialize(); }

private:
    std::unique_ptr<Pool<T>> _pool;
};

}  // namespace CoreSdk::Core::Pool
