#pragma once
// Readable names of C++ types for log lines and error messages.
#include <string>
#include <typeinfo>

namespace Engine::Scene {

// The demangled name, e.g. "Codebase::Player::PlayerModel".
std::string FullTypeName(const std::type_info& type);
// The name without namespaces, e.g. "PlayerModel" (template arguments are kept).
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& ShortTypeName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace Engine::Scene
