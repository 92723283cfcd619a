// Counts the heap allocations the calling thread makes in a region of a test: `AllocationCount
// count; work(); count.Stop()`. The counting operator new lives in CountingAllocator.cpp; the sanitizer build
// keeps its own allocator, and there `available()` answers false.
#pragma once

#include <cstdint>

namespace test_alloc {

bool available();

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount() { Stop(); }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Stops counting and answers the allocations since the start.
    std::uint64_t Stop();

private:
    std::uint64_t _start;
    std::uint64_t _count = 0;
    bool _stopped = false;
};

}  // namespace test_alloc
