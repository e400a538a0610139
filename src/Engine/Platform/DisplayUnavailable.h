#pragma once
// Thrown when no window can be opened (no display, no OpenGL 3.3 context). The launcher turns
// it into one line suggesting --headless.
#include <stdexcept>
#include <string>

namespace Engine::Platform {

class DisplayUnavailable : public std::runtime_error {
public:
    explicit DisplayUnavailable(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Engine::Platform
