/*
 * Demangles type names through the C++ ABI and cuts the namespaces off for the short form, falling
 * back to the raw name.
 */
#include "Engine/Scene/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine::Scene {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = FullTypeName(type);
    const std::size_t templateStart = full.find('<');
    // Searching back from the first '<' leaves scopes inside template arguments alone:
    // "A::B<C::D>" gives "B<C::D>".
    const std::size_t scope = full.rfind("::", templateStart);
    return scope == std::string::npos ? full : full.substr(scope + 2);
}

}  // namespace Engine::Scene
