// Counts heap allocations made while counting is switched on, by the thread that switched it on:
// a frame's count is the main thread's, not that of the save session's threads working beside it.
// Include from exactly one file of a benchmark executable: it replaces the global operator new and
// delete of the whole program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_alloc {

// Constant-initialised, so reading them needs no initialisation guard, even inside operator new.
inline thread_local bool counting = false;
inline thread_local std::uint64_t allocations = 0;

// Counts the allocations of one region: `AllocationScope s; work(); s.count()`.
class AllocationScope {
public:
    AllocationScope() : _start(allocations) { counting = true; }
    ~AllocationScope() { Stop(); }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

    // Stops counting and answers the allocations of the region.
    std::uint64_t Stop() {
        if (!_stopped) {
            counting = false;
            _count = allocations - _start;
            _stopped = true;
        }
        return _count;
    }

private:
    std::uint64_t _start;
    std::uint64_t _count = 0;
    bool _stopped = false;
};

inline void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (counting) ++allocations;
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace bench_alloc

void* operator new(std::size_t size) {
    return bench_alloc::Allocate(size);
}
void* operator new[](std::size_t size) {
    return bench_alloc::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench_alloc::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench_alloc::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return bench_alloc::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return bench_alloc::AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
