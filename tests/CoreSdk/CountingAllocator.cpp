#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

#include "Platform/Core/BlockPool.h"

namespace test_alloc {

namespace {
// The counting thread's own: a save session's or the system's threads allocating beside a test's
// region are not the region's (constant-initialised, so operator new reads them without a guard).
thread_local int g_counting = 0;
thread_local std::uint64_t g_allocations = 0;
}  // namespace

bool available() {
    return PLATFORM_BLOCK_POOLING != 0;
}

AllocationCount::AllocationCount() : _start(g_allocations) {
    ++g_counting;
}

std::uint64_t AllocationCount::Stop() {
    if (!_stopped) {
        --g_counting;
        _count = g_allocations - _start;
        _stopped = true;
    }
    return _count;
}

}  // namespace test_alloc

#if PLATFORM_BLOCK_POOLING
namespace {
void* Allocate(std::size_t size) {
    if (test_alloc::g_counting > 0) ++test_alloc::g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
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
#endif
