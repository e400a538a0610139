#include "Engine/Text/Excerpt.h"

namespace Engine::Text {

std::string Excerpt::Quoted(std::string_view value) {
    if (value.size() <= ShownBytes) {
        return "\"" + std::string(value) + "\"";
    }
    std::size_t cut = ShownBytes;
    // Back to the first byte of the character the cut falls in (continuation bytes are 10xxxxxx).
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return "\"" + std::string(value.substr(0, cut)) + "...\" (" + std::to_string(value.size()) + " bytes)";
}

}  // namespace Engine::Text
