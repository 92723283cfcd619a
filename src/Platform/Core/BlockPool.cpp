/*
 * Serves small blocks from one free list per size class, carving new ones out of chunks, and sends
 * larger requests to the heap. Freed small blocks wait in their list, and chunks are released only
 * with the pool. The live count covers both kinds, since it decides with the owner flag when the
 * pool deletes itself.
 */
#include "Platform/Core/BlockPool.h"

#include <cstdint>

namespace Platform {

BlockPool::~BlockPool() {
    while (_chunks) {
        Chunk* next = _chunks->next;
        ::operator delete(static_cast<void*>(_chunks));
        _chunks = next;
    }
}

void* BlockPool::Carve(std::size_t bytes) {
    // Both pointers start null, so the first call finds no room and makes a chunk.
    if (static_cast<std::size_t>(_end - _cursor) < bytes) {
        // What is left of the old chunk stays unused: blocks of every size come from one chunk.
        void* memory = ::operator new(kChunkBytes);
        auto* chunk = static_cast<Chunk*>(memory);
        chunk->next = _chunks;
        _chunks = chunk;
        _cursor = static_cast<char*>(memory) + kGrain;  // the chunk's link takes the first grain
        _end = static_cast<char*>(memory) + kChunkBytes;
    }
    void* block = _cursor;
    _cursor += bytes;
    return block;
}

void* BlockPool::Allocate(std::size_t size) {
    if (!kPooling || size > kLargest) {
        void* block = ::operator new(size ? size : 1);
        ++_live;
        return block;
    }
    // Sizes 1 to 16 give index 0, 17 gives 1 (a 32-byte block) and 1024 gives 63, the last list.
    const std::size_t index = size ? (size - 1) / kGrain : 0;
    void* block;
    if (FreeBlock* head = _free[index]) {
        _free[index] = head->next;
        block = head;
    } else {
        block = Carve((index + 1) * kGrain);
    }
    ++_live;
    return block;
}

void BlockPool::Deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooling || size > kLargest) {
        ::operator delete(block);
    } else {
        const std::size_t index = size ? (size - 1) / kGrain : 0;
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = _free[index];
        _free[index] = freed;
    }
    // The pool may be gone after this line, so nothing may follow it.
    if (--_live == 0 && !_owned) delete this;
}

void BlockPool::ReleaseOwner() noexcept {
    _owned = false;
    if (_live == 0) delete this;
}

}  // namespace Platform
