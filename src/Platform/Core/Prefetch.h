#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// Asks for the cache lines of the bytes [from, to) of `object`: a hint for loops over thousands of
// objects spread on the heap. Nothing is read, so `object` may be null or already gone; only its
// address is used.
inline void PrefetchBytes(const void* object, std::size_t from, std::size_t to) {
    if (!object) return;
    const auto base = reinterpret_cast<std::uintptr_t>(object);
    for (std::uintptr_t line = (base + from) & ~std::uintptr_t{63}; line < base + to; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// The fields a class adds to its base B (laid out after it), for an object of class T.
template <class T, class B>
inline void PrefetchOwnFields(const T* object) {
    PrefetchBytes(object, sizeof(B), sizeof(T));
}

}  // namespace Platform
