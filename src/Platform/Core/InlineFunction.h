/*
 * Wraps a callable behind a hand-built table of four operations (call, copy, move, destroy)
 * instead of virtual methods. The converting constructor puts the closure, or a pointer to a heap
 * copy of it, into the object's own buffer and picks the table that matches. Calls, copies, moves
 * and destruction then go through that table without knowing the closure's type. The table pointer
 * and the cached call pointer are set and cleared together, and both null means empty.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Platform {

// Declared but not defined, so only function signatures such as void(int) give a usable type.
template <class Signature, std::size_t Size = 48>
class InlineFunction;

namespace detail {
template <class T>
inline constexpr bool kIsStdFunction = false;
template <class S>
inline constexpr bool kIsStdFunction<std::function<S>> = true;
}  // namespace detail

// A copyable callable like std::function, with room for closures of up to `Size` bytes inside
// the object whatever they hold: a closure capturing a Ref, a shared_ptr or a few values costs no
// heap allocation (std::function keeps only small trivially copyable closures inline). Larger
// closures go to the heap.
template <class R, class... Args, std::size_t Size>
class InlineFunction<R(Args...), Size> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    // InlineFunction itself is excluded so that copying a non-const one reaches the copy
    // constructor instead of wrapping it as a closure. Closures must be copyable, since the tables
    // hold a copy operation for each type; a lambda that captured a unique_ptr is refused at
    // compile time.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_copy_constructible_v<std::decay_t<F>> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InlineFunction(F&& f) {
        using D = std::decay_t<F>;
        // These types have a null state of their own. Without the test, wrapping an empty
        // std::function would give an object that reads as non-empty.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || detail::kIsStdFunction<D>) {
            if (!f) return;  // a null pointer or an empty function stays empty
        }
        if constexpr (kFitsInline<D>) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
            _ops = &kInlineOps<D>;
        } else {
            *reinterpret_cast<D**>(_storage) = new D(std::forward<F>(f));
            _ops = &kHeapOps<D>;
        }
        _invoke = _ops->invoke;
    }

    InlineFunction(const InlineFunction& other) {
        if (other._ops) {
            other._ops->copy(_storage, other._storage);
            _ops = other._ops;
            _invoke = other._invoke;
        }
    }
    InlineFunction(InlineFunction&& other) noexcept {
        if (other._ops) {
            other._ops->move(_storage, other._storage);
            // The move operation has already ended the source's claim on its closure, so the
            // source must become empty or its destructor would release the closure a second time.
            _ops = std::exchange(other._ops, nullptr);
            _invoke = std::exchange(other._invoke, nullptr);
        }
    }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            // A copy that throws does so here, while the current closure is still untouched; the
            // move that follows cannot throw.
            InlineFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other._ops) {
                other._ops->move(_storage, other._storage);
                _ops = std::exchange(other._ops, nullptr);
                _invoke = std::exchange(other._invoke, nullptr);
            }
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <class F>
    requires std::is_constructible_v<InlineFunction, F&&> InlineFunction& operator=(F&& f) {
        // Built before the old closure goes, so a throwing constructor leaves this function as it
        // was.
        InlineFunction made(std::forward<F>(f));
        *this = std::move(made);
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }
    friend bool operator==(const InlineFunction& f, std::nullptr_t) noexcept { return !f._ops; }

    // Like std::function, a call through a const handle may change the closure's own state.
    R operator()(Args... args) const {
        // Null exactly when the function is empty.
        if (!_invoke) throw std::bad_function_call();
        return _invoke(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        // Arguments travel by reference from operator() on, so a by-value argument is not moved
        // again at each layer.
        R (*invoke)(void*, Args&&...);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;  // leaves `from` destroyed
        void (*destroy)(void*) noexcept;
    };

    // The nothrow move is required because the move operation is noexcept: a throw there would end
    // the program. With the default size, a closure of six 8-byte values (48 bytes) stays inline,
    // and a seventh (56) sends it to the heap.
    template <class D>
    static constexpr bool kFitsInline =
        sizeof(D) <= Size &&
        alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static R Call(D& f, Args&&... args) {
        // A void signature accepts callables that return something and drops the result.
        if constexpr (std::is_void_v<R>) {
            std::invoke(f, std::forward<Args>(args)...);
        } else {
            return std::invoke(f, std::forward<Args>(args)...);
        }
    }

    template <class D>
    static constexpr Ops kInlineOps{
        [](void* s, Args&&... args) -> R { return Call(*static_cast<D*>(s), std::forward<Args>(args)...); },
        [](void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* to, void* from) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* s) noexcept { static_cast<D*>(s)->~D(); },
    };
    // The buffer holds only a D*, so a move hands over the pointer and never runs D's move
    // constructor, while a copy allocates a new D.
    template <class D>
    static constexpr Ops kHeapOps{
        [](void* s, Args&&... args) -> R { return Call(**static_cast<D**>(s), std::forward<Args>(args)...); },
        [](void* to, const void* from) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
        [](void* to, void* from) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* s) noexcept { delete *static_cast<D**>(s); },
    };

    void Reset() noexcept {
        if (_ops) {
            _invoke = nullptr;
            // Cleared before the closure is destroyed, so a destructor that reaches back to this
            // function finds it empty.
            std::exchange(_ops, nullptr)->destroy(_storage);
        }
    }

    const Ops* _ops = nullptr;
    // Kept beside the table, as std::function keeps its invoker: a call loads no table first.
    R (*_invoke)(void*, Args&&...) = nullptr;
    // Left uninitialized; its bytes mean something only while _ops is set.
    alignas(std::max_align_t) unsigned char _storage[Size];
};

}  // namespace Platform
