// The input script reader over any text: a bad script is refused with std::runtime_error.
#include <stdexcept>
#include <string>

#include "App/InputScript.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)App::InputScript::Parse(text, "input.json");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
