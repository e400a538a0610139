#include "Engine/Scene/SceneHeap.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TENDRIL_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define TENDRIL_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define TENDRIL_POISON(block, bytes) static_cast<void>(0)
#define TENDRIL_UNPOISON(block, bytes) static_cast<void>(0)
#endif

namespace Engine::Scene {

namespace {

constexpr std::size_t Classes = SceneHeap::MaxPooled / SceneHeap::Alignment;
constexpr std::align_val_t Aligned{SceneHeap::Alignment};

struct FreeBlock {
    FreeBlock* next;
};

// A chunk starts with a link to the one made before it for the same class, so every chunk stays
// reachable from its class (leak checkers see no loss).
struct ChunkHead {
    ChunkHead* before;
};
static_assert(sizeof(ChunkHead) <= SceneHeap::Alignment);

struct SizeClass {
    FreeBlock* freed = nullptr;  // the last block given back first: its lines are the likeliest cached
    std::byte* next = nullptr;   // the rest of the newest chunk
    std::byte* end = nullptr;
    ChunkHead* chunks = nullptr;
};

// Constant-initialised, so it serves objects made by other statics' constructors too. Chunks are
// never given back: a class keeps what the largest scene needed.
SizeClass classes[Classes];

std::size_t BlockBytes(std::size_t size) {
    return size == 0 ? SceneHeap::Alignment
                     : (size + SceneHeap::Alignment - 1) / SceneHeap::Alignment * SceneHeap::Alignment;
}

SizeClass& ClassOf(std::size_t size) {
    return classes[BlockBytes(size) / SceneHeap::Alignment - 1];
}

}  // namespace

void* SceneHeap::Allocate(std::size_t size) {
    if (size > MaxPooled) {
        return ::operator new(size, Aligned);
    }
    SizeClass& c = ClassOf(size);
    const std::size_t bytes = BlockBytes(size);
    if (c.freed != nullptr) {
        FreeBlock* block = c.freed;
        TENDRIL_UNPOISON(block, bytes);
        c.freed = block->next;
        return block;
    }
    if (static_cast<std::size_t>(c.end - c.next) < bytes) {
        auto* chunk = static_cast<std::byte*>(::operator new(ChunkBytes, Aligned));
        c.chunks = ::new (chunk) ChunkHead{c.chunks};
        c.next = chunk + Alignment;
        c.end = chunk + ChunkBytes;
        TENDRIL_POISON(c.next, static_cast<std::size_t>(c.end - c.next));
    }
    void* block = c.next;
    c.next += bytes;
    TENDRIL_UNPOISON(block, bytes);
    return block;
}

void SceneHeap::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size > MaxPooled) {
        ::operator delete(block, Aligned);
        return;
    }
    SizeClass& c = ClassOf(size);
    c.freed = ::new (block) FreeBlock{c.freed};
    TENDRIL_POISON(block, BlockBytes(size));
}

}  // namespace Engine::Scene
