#pragma once
// Memory for scene objects and components. Blocks of one size class are cut one after another from
// chunks of their own, so the things a crowd is made of lie together in the order they were made: a
// walk over every enemy, hit view or bar reads neighbouring lines and pages, not lines strewn over a
// heap shared with every string and list. A freed block serves the next thing of its size. Main
// thread only, as everything in a scene.
#include <cstddef>
#include <new>

namespace Engine::Scene {

class SceneHeap {
public:
    static constexpr std::size_t Alignment = 64;
    static constexpr std::size_t MaxPooled = 2048;  // bigger things get a heap block of their own
    static constexpr std::size_t ChunkBytes = 256 * 1024;

    // A block of at least `size` bytes, aligned to a cache line.
    static void* Allocate(std::size_t size);
    // Gives back a block from Allocate; `size` is the one it was asked for. Under AddressSanitizer
    // the block is poisoned until it is handed out again, so a use after destruction is caught.
    static void Free(void* block, std::size_t size) noexcept;

    // The same for a class of its own alignment: one stricter than a cache line gets a heap block
    // of its own.
    static void* Allocate(std::size_t size, std::align_val_t alignment) {
        return static_cast<std::size_t>(alignment) > Alignment ? ::operator new(size, alignment)
                                                               : Allocate(size);
    }
    static void Free(void* block, std::size_t size, std::align_val_t alignment) noexcept {
        if (static_cast<std::size_t>(alignment) > Alignment) {
            ::operator delete(block, alignment);
        } else {
            Free(block, size);
        }
    }
};

}  // namespace Engine::Scene
