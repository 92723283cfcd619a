#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "Platform/Core/Object.h"

namespace Platform {

// Thrown when a missing (never set or destroyed) reference is dereferenced.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A weak handle to an Object (or to an interface of one). It reads empty once its target is
// destroyed; it is the only way a scene object or component is kept beyond one call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(T& r) { Reset(&r); }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : _token(other.token()), _ptr(other.raw()) {}

    // The target, or null when it is missing.
    T* get() const { return (_token && _token->alive) ? _ptr : nullptr; }
    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }
    T& Require() const {
        T* p = get();
        if (!p) throw MissingReferenceError("The object of type has been destroyed or was never set.");
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    // True for a handle that once pointed at something that is now gone.
    bool destroyed() const { return _token && !_token->alive; }

    void Reset(T* p = nullptr) {
        static_assert(std::is_polymorphic_v<T>, "Ref<T> needs a polymorphic T");
        _ptr = p;
        _token.reset();
        if (!p) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            _token = static_cast<const Object*>(p)->lifeToken();
        } else {
            const auto* o = dynamic_cast<const Object*>(p);
            if (!o) throw std::logic_error("Ref target does not derive from Platform::Object");
            _token = o->lifeToken();
        }
    }

    // Identity of the target; stays the same after the target is gone.
    ObjectId id() const { return _token ? ObjectId{_token->id} : ObjectId{}; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // Same target identity (two empty handles are equal; a destroyed one equals nothing live).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return id() == o.id();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    const std::shared_ptr<LifeToken>& token() const { return _token; }
    T* raw() const { return _ptr; }

private:
    std::shared_ptr<LifeToken> _token;
    T* _ptr = nullptr;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace Platform
