#pragma once
// The rich text of labels: colour tags and inline sprites.
//   <color=green> ... </color>, <color=#rrggbb> or <color=#rrggbbaa>, colours nest;
//   <sprite name=X> draws sprite X sized to the line.
// An unclosed colour runs to the end; a tag the parser does not know is shown as text.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Scene/Math.h"

namespace Engine::UIDraw {

struct RichTextRun {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;  // the characters of a text run, or the sprite's name
    Scene::Vector4 color{1.0f};
    bool colored = false;  // false: the label's own colour applies
};

class RichText {
public:
    static std::vector<RichTextRun> Parse(std::string_view text);
    // The text a person reads, with sprites shown as [name].
    static std::string Plain(std::string_view text);
    // A named colour ("green", "red", ...) or #rrggbb / #rrggbbaa; false when it is neither.
    static bool ParseColor(std::string_view value, Scene::Vector4& color);
};

}  // namespace Engine::UIDraw
