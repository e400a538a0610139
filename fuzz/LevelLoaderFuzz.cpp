// The level loader over any text: every problem is a reported line, never a crash or a hang.
#include <string>

#include "FuzzTarget.h"
#include "Level/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)Level::LevelLoader::Parse(text, "level.json");
    return 0;
}
