// The rich-text parser over any label text: unknown or broken tags are shown as text.
#include <string_view>

#include "Engine/UIDraw/RichText.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Engine::UIDraw::RichText::Parse(text);
    (void)Engine::UIDraw::RichText::Plain(text);
    return 0;
}
