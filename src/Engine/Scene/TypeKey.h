#pragma once
// A stable key per C++ type without run-time type information: the address of a static that
// each type gets its own copy of. Registries that key on the exact static type use it.

namespace Engine::Scene {

using TypeKeyValue = const void*;

template <class T>
TypeKeyValue TypeKey() {
    static const char key = 0;
    return &key;
}

}  // namespace Engine::Scene
