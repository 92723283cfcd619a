#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Platform/Core/Ref.h"

namespace Platform {

// A member function call on an object, held by a weak handle: once the object is destroyed the
// call does nothing. Made by WeakCall.
template <class T, class M>
class WeakMemberCall {
public:
    WeakMemberCall(T& target, M method) : _target(&target), _method(method) {}

    // The method's result is dropped, so that one callable fits every callback shape.
    template <class... A>
    requires std::is_invocable_v<M, T*, A&&...>
    void operator()(A&&... args) const {
        if (T* t = _target.get()) std::invoke(_method, t, std::forward<A>(args)...);
    }

    const Ref<T>& target() const { return _target; }
    M method() const { return _method; }
    // Lets a subscriber list drop the call once the target is gone.
    const std::shared_ptr<LifeToken>& lifeToken() const { return _target.token(); }

private:
    Ref<T> _target;
    M _method;
};

// The callable for a tween, a delayed call or a signal that calls `method` on `target` while
// `target` lives, e.g. `tween.OnComplete(Platform::WeakCall(*this, &Door::Close))`.
template <class T, class M>
requires std::is_member_function_pointer_v<M> WeakMemberCall<T, M> WeakCall(T& target, M method) {
    return WeakMemberCall<T, M>(target, method);
}

}  // namespace Platform
