#include "Engine/Scene/LifeTable.h"

#include <stdexcept>
#include <vector>

namespace Engine::Scene {

std::uint32_t* LifeTable::chunks[LifeTable::MaxChunks] = {};

namespace {

struct Slots {
    std::uint32_t used = 0;            // slots ever handed out
    std::vector<std::uint32_t> freed;  // slots whose objects are gone, ready for the next ones
};

Slots& TheSlots() {
    // Never destroyed: objects held by statics end after every other static, and still release.
    static Slots* slots = new Slots();
    return *slots;
}

}  // namespace

LifeMark LifeTable::Acquire() {
    Slots& s = TheSlots();
    if (!s.freed.empty()) {
        const std::uint32_t slot = s.freed.back();
        s.freed.pop_back();
        return LifeMark{slot, Generation(slot)};
    }
    const std::uint32_t slot = s.used;
    const std::uint32_t chunk = slot >> ChunkBits;
    if (chunk >= MaxChunks) {
        throw std::length_error("the life table is full: too many scene objects at once");
    }
    if (chunks[chunk] == nullptr) {
        chunks[chunk] = new std::uint32_t[ChunkSize]();
    }
    ++s.used;
    Entry(slot) = 1;
    return LifeMark{slot, 1};
}

void LifeTable::Release(LifeMark mark) {
    if (mark.generation == 0) {
        return;
    }
    std::uint32_t& generation = Entry(mark.slot);
    ++generation;
    // A slot whose generations ran out is never handed out again, so no old Ref can match a new object.
    if (generation != 0) {
        TheSlots().freed.push_back(mark.slot);
    }
}

}  // namespace Engine::Scene
