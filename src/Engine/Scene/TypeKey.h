#pragma once
// Stable keys per C++ type without run-time type information. Registries that key on the exact
// static type use them: TypeKey, the address of a static each type gets its own copy of, for a
// hashed or searched table; TypeIndex, a small number given out on a type's first use, for a
// table that is indexed directly.
#include <atomic>
#include <cstddef>

namespace Engine::Scene {

using TypeKeyValue = const void*;

template <class T>
TypeKeyValue TypeKey() {
    static const char key = 0;
    return &key;
}

inline std::size_t NextTypeIndex() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// 0, 1, 2, ... in the order types are first asked for, the same for the whole process.
template <class T>
std::size_t TypeIndex() {
    static const std::size_t index = NextTypeIndex();
    return index;
}

}  // namespace Engine::Scene
