#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_BLOCK_POOLING 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_BLOCK_POOLING 0
#endif
#endif
#ifndef PLATFORM_BLOCK_POOLING
#define PLATFORM_BLOCK_POOLING 1
#endif

namespace Platform {

// Free lists of small blocks for the objects made and dropped per event (tween cores, signal
// subscriptions, floating messages, orders and tasks): once a level has run its busiest moment,
// starting a tween or subscribing once again takes blocks from the lists instead of the heap.
// Objects read every frame (routine frames, move models with their signals) stay on the heap:
// there they lie next to what they touch each step, and the frame is faster for it. One pool belongs to
// one engine and is used on the engine's thread only. Blocks may outlive their owner: the pool
// then goes once the last of them is given back.
//
// Built with AddressSanitizer, every block comes from the heap, so that the sanitizer still sees
// each use after free.
class BlockPool {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 1024;  // larger blocks come from the heap
    static constexpr bool kPooling = PLATFORM_BLOCK_POOLING;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of at least `size` bytes, aligned for any type up to 16 bytes.
    void* Allocate(std::size_t size);
    // Gives back a block of the size it was asked with.
    void Deallocate(void* block, std::size_t size) noexcept;
    // The owner lets go; the pool is deleted now or when its last block comes back.
    void ReleaseOwner() noexcept;

    std::size_t liveBlocks() const { return _live; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        Chunk* next;
    };
    static constexpr std::size_t kClasses = kLargest / kGrain;
    static constexpr std::size_t kChunkBytes = 32 * 1024;

    ~BlockPool();
    void* Carve(std::size_t bytes);

    FreeBlock* _free[kClasses] = {};
    Chunk* _chunks = nullptr;
    char* _cursor = nullptr;
    char* _end = nullptr;
    std::size_t _live = 0;
    bool _owned = true;
};

// An allocator over a pool (or the heap, without one) for std::allocate_shared and containers.
template <class T>
class BlockAllocator {
public:
    using value_type = T;

    BlockAllocator() noexcept = default;
    explicit BlockAllocator(BlockPool* pool) noexcept : _pool(pool) {}
    template <class U>
    BlockAllocator(const BlockAllocator<U>& other) noexcept : _pool(other.pool()) {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= BlockPool::kGrain, "a block is aligned to 16 bytes");
        if (_pool) return static_cast<T*>(_pool->Allocate(n * sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (_pool) {
            _pool->Deallocate(p, n * sizeof(T));
        } else {
            ::operator delete(p);
        }
    }

    BlockPool* pool() const noexcept { return _pool; }

    template <class U>
    friend bool operator==(const BlockAllocator& a, const BlockAllocator<U>& b) noexcept {
        return a._pool == b.pool();
    }

private:
    BlockPool* _pool = nullptr;
};

// The current engine's pool, or null without an engine (the heap then serves).
BlockPool* CurrentBlocks();

// make_shared with the object and its count in one block of `pool` (the heap when null).
template <class T, class... Args>
std::shared_ptr<T> MakePooled(BlockPool* pool, Args&&... args) {
    return std::allocate_shared<T>(BlockAllocator<T>(pool), std::forward<Args>(args)...);
}

}  // namespace Platform
