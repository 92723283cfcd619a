#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Platform/Core/InlineFunction.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/WeakCall.h"

namespace Marvek::Core::Signals {

namespace Detail {

// Liveness of a handler's target: every Platform::Object (reached through any base or
// interface) and every signal carries a life token; other targets are not tracked.
template <class T>
std::shared_ptr<Platform::LifeToken> LifeOf(T* target) {
    if constexpr (requires {
                      { target->lifeToken() } -> std::convertible_to<std::shared_ptr<Platform::LifeToken>>;
                  }) {
        return target->lifeToken();
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (const auto* o = dynamic_cast<const Platform::Object*>(target)) return o->lifeToken();
        return nullptr;
    } else {
        return nullptr;
    }
}

template <class T>
const void* AddressOf(T* target) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(target);  // the same object seen through any base
    } else {
        return static_cast<const void*>(target);
    }
}

template <class F>
inline constexpr bool IsWeakMemberCall = false;
template <class T, class M>
inline constexpr bool IsWeakMemberCall<Platform::WeakMemberCall<T, M>> = true;

inline std::uint64_t NextClosureId() {
    static std::uint64_t next = 0;
    return ++next;
}

// A function or member-function pointer kept for comparison by value.
class FunctionKey {
public:
    FunctionKey() = default;

    template <class P>
    static FunctionKey Of(P pointer) {
        static_assert(std::is_trivially_copyable_v<P> && sizeof(P) <= kSize);
        FunctionKey key;
        key._type = &typeid(P);
        std::memcpy(key._bytes.data(), &pointer, sizeof(P));
        key._equal = [](const unsigned char* a, const unsigned char* b) {
            P pa;
            P pb;
            std::memcpy(&pa, a, sizeof(P));
            std::memcpy(&pb, b, sizeof(P));
            return pa == pb;
        };
        return key;
    }

    friend bool operator==(const FunctionKey& a, const FunctionKey& b) {
        if (!a._type || !b._type) return a._type == b._type;
        return *a._type == *b._type && a._equal(a._bytes.data(), b._bytes.data());
    }

private:
    static constexpr std::size_t kSize = 4 * sizeof(void*);
    const std::type_info* _type = nullptr;
    std::array<unsigned char, kSize> _bytes{};
    bool (*_equal)(const unsigned char*, const unsigned char*) = nullptr;
};

}  // namespace Detail

// What a signal calls: a member function on a target object, a free (or static) function, or
// a closure. Handlers compare by value so that a subscriber can unsubscribe with a handler
// made anew from the same object and member function; a closure equals only itself and its
// copies. A handler whose target has been destroyed reads as dead and is never called again.
template <class... Args>
class SignalHandler {
public:
    // A member function of `target`; `target` may be any class, a Platform::Object seen through
    // any base or interface, or another signal (whose Dispatch then relays this one).
    template <class Target, class C, class M>
    requires std::is_member_function_pointer_v<M C::*> && std::is_base_of_v<C, std::remove_cv_t<Target>> &&
        std::is_invocable_v<M C::*, Target*, const Args&...>
        SignalHandler(Target* target, M C::*method)
        : _kind(Kind::Member),
          _function(Detail::FunctionKey::Of(method)),
          // Made in place rather than assigned: each subscriber's copy of this constructor stays small.
          _invoke([target, method](const Args&... args) { std::invoke(method, target, args...); }) {
        if (!target) throw std::invalid_argument("A signal handler needs a target object.");
        _life = Detail::LifeOf(target);
        _target = _life ? static_cast<const void*>(_life.get()) : Detail::AddressOf(target);
    }
    template <class Target, class C, class M>
    requires(std::is_member_function_pointer_v<M C::*> && !std::is_pointer_v<Target>)
        SignalHandler(Target& target, M C::*method)
        : SignalHandler(&target, method) {}

    // A free or static function.
    template <class F>
    requires std::is_function_v<F> && std::is_invocable_v<F*, const Args&...> SignalHandler(F* function)
        : _kind(Kind::Function) {
        if (!function) throw std::invalid_argument("A signal handler needs a function.");
        _function = Detail::FunctionKey::Of(function);
        _invoke = [function](const Args&... args) { std::invoke(function, args...); };
    }

    // A weak member call: the member handler of its target and method (equal to one made from
    // them), dropped once the target is destroyed.
    template <class T, class M>
    requires std::is_invocable_v<M, T*, const Args&...> SignalHandler(
        const Platform::WeakMemberCall<T, M>& call)
        : _kind(Kind::Member) {
        _life = call.lifeToken();
        _target = _life.get();
        _function = Detail::FunctionKey::Of(call.method());
        _invoke = call;
    }

    // A closure: equal only to itself and its copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, SignalHandler> && !Detail::IsWeakMemberCall<std::decay_t<F>> &&
             !std::is_pointer_v<std::decay_t<F>> && !std::is_function_v<std::remove_reference_t<F>> &&
             std::is_invocable_v<std::decay_t<F>&, const Args&...>) SignalHandler(F&& closure)
        : _kind(Kind::Closure), _closureId(Detail::NextClosureId()), _invoke(std::forward<F>(closure)) {}

    // A closure that lives as long as `owner`: once the owner is destroyed it never runs again
    // (for closures that capture a component or model).
    template <class F>
    static SignalHandler Tied(const Platform::Object& owner, F&& closure) {
        SignalHandler h(std::forward<F>(closure));
        h._life = owner.lifeToken();
        return h;
    }

    SignalHandler(const SignalHandler&) = default;
    SignalHandler(SignalHandler&&) noexcept = default;
    SignalHandler& operator=(const SignalHandler&) = default;
    SignalHandler& operator=(SignalHandler&&) noexcept = default;
    // Out of line: a handler is made and dropped at every subscriber's call site, and one shared
    // copy of its teardown is less code to fetch in the frames of events than one inlined at each.
    [[gnu::noinline]] ~SignalHandler() {}

    void operator()(const Args&... args) const { _invoke(args...); }

    // False once the target object has been destroyed.
    bool targetAlive() const { return !_life || _life->alive; }

    friend bool operator==(const SignalHandler& a, const SignalHandler& b) {
        if (a._kind != b._kind) return false;
        switch (a._kind) {
            case Kind::Closure:
                return a._closureId == b._closureId;
            case Kind::Function:
                return a._function == b._function;
            case Kind::Member:
                return a._target == b._target && a._function == b._function;
        }
        return false;
    }

private:
    enum class Kind : std::uint8_t { Member, Function, Closure };

    Kind _kind;
    // The target's identity: its life token when tracked (held here, so never reused while
    // this handler exists), else its address.
    const void* _target = nullptr;
    std::shared_ptr<Platform::LifeToken> _life;
    Detail::FunctionKey _function;
    std::uint64_t _closureId = 0;
    // Inline room for a member call and for closures holding a Ref: subscribing allocates nothing.
    Platform::InlineFunction<void(const Args&...)> _invoke;
};

}  // namespace Marvek::Core::Signals
