#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "Platform/Core/BlockPool.h"

namespace test_alloc {

namespace {
std::atomic<int> g_counting{0};
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

bool available() {
    return PLATFORM_BLOCK_POOLING != 0;
}

AllocationCount::AllocationCount() : _start(g_allocations.load()) {
    ++g_counting;
}

std::uint64_t AllocationCount::Stop() {
    if (!_stopped) {
        --g_counting;
        _count = g_allocations.load() - _start;
        _stopped = true;
    }
    return _count;
}

}  // namespace test_alloc

#if PLATFORM_BLOCK_POOLING
namespace {
void* Allocate(std::size_t size) {
    if (test_alloc::g_counting.load(std::memory_order_relaxed) > 0)
        test_alloc::g_allocations.fetch_add(1, std::memory_order_relaxed);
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
