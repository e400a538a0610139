#pragma once
// How a message quotes a value it did not make (a stored text, a key or kind read from a file):
// whole when it is short, else its start and its length, so one oversized value cannot make a log
// line of its own size.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Text {

class Excerpt {
public:
    static constexpr std::size_t ShownBytes = 200;

    // "value" when it has at most ShownBytes bytes, else "<its first ShownBytes bytes>..." (N bytes);
    // the cut never splits a UTF-8 character.
    static std::string Quoted(std::string_view value);
};

}  // namespace Engine::Text
