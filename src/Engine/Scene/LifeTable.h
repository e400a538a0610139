#pragma once
// Where every scene thing's liveness lies: one slot per living Object in one compact table, so a
// Ref's check reads a few bytes from memory the whole scene shares instead of a token allocated
// beside each object. A slot holds its object's generation; the object's end moves it on, so every
// Ref taken before reads as absent, and the slot serves a later object. Scene things are made and
// destroyed on the main thread only.
#include <cstdint>

namespace Engine::Scene {

// An object's slot and the generation it was given there.
struct LifeMark {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no object

    bool Alive() const;
};

class LifeTable {
public:
    static constexpr std::uint32_t ChunkBits = 12;
    static constexpr std::uint32_t ChunkSize = 1u << ChunkBits;
    static constexpr std::uint32_t MaxChunks = 1u << 14;  // 67 million objects at once

    // A slot for a new object; throws once the table is full.
    static LifeMark Acquire();
    // The object is gone: Refs to it read as absent from now on.
    static void Release(LifeMark mark);

    static std::uint32_t Generation(std::uint32_t slot) { return Entry(slot); }
    static const std::uint32_t* Address(std::uint32_t slot) { return &Entry(slot); }

private:
    static std::uint32_t& Entry(std::uint32_t slot) {
        return chunks[slot >> ChunkBits][slot & (ChunkSize - 1)];
    }

    // Chunks are made as the table grows and never move or go away: a slot's address stays put.
    static std::uint32_t* chunks[MaxChunks];
};

inline bool LifeMark::Alive() const {
    return generation != 0 && LifeTable::Generation(slot) == generation;
}

}  // namespace Engine::Scene
