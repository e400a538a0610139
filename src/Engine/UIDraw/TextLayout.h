#pragma once
// Where the pieces of a label go inside its rectangle: lines broken at "\n" (and, with wrap, at
// spaces to fit the width), each line aligned left, centred or right, the block of lines
// centred vertically, inline sprites as tall as a line. Plain arithmetic over UIFont metrics,
// so it is the same with or without a window.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Scene/Math.h"
#include "Engine/UI/Text.h"
#include "Engine/UIDraw/RichText.h"
#include "Engine/UIDraw/UIFont.h"

namespace Engine::UIDraw {

struct TextLayoutSettings {
    float fontSize = 24.0f;  // canvas units: the height of one line
    bool bold = false;
    UI::Text::Alignment alignment = UI::Text::Alignment::Center;
    bool wrap = false;
    Scene::Vector2 size{0.0f};  // the rectangle to lay out in, canvas units

    bool operator==(const TextLayoutSettings&) const = default;
};

// One stretch of a line drawn alike: text of one run, or one sprite.
struct TextPiece {
    RichTextRun::Kind kind = RichTextRun::Kind::Text;
    std::string text;  // UTF-8 characters, or the sprite's name
    Scene::Vector4 color{1.0f};
    bool colored = false;  // false: the label's own colour applies
    int line = 0;
    // Canvas units from the rectangle's bottom-left corner: the pen's start on the baseline.
    float x = 0.0f;
    float baseline = 0.0f;
    float width = 0.0f;
    float height = 0.0f;  // sprites: the drawn height (one line); text: 0
    float bottom = 0.0f;  // sprites: the lower edge of the drawn box
};

class TextLayout {
public:
    // Width over height of a sprite, by name.
    using SpriteAspect = std::function<float(const std::string& name)>;

    static TextLayout Lay(const std::vector<RichTextRun>& runs, const UIFont& font,
                          const TextLayoutSettings& settings, const SpriteAspect& spriteAspect);

    const std::vector<TextPiece>& Pieces() const { return pieces_; }
    int LineCount() const { return static_cast<int>(lineWidths_.size()); }
    // Width of each line without its trailing spaces, canvas units.
    const std::vector<float>& LineWidths() const { return lineWidths_; }
    // Where each line starts (left edge, from the rectangle's left) and its baseline (from the
    // rectangle's bottom).
    const std::vector<Scene::Vector2>& LineOrigins() const { return lineOrigins_; }
    float LineHeight() const { return lineHeight_; }

private:
    std::vector<TextPiece> pieces_;
    std::vector<float> lineWidths_;
    std::vector<Scene::Vector2> lineOrigins_;
    float lineHeight_ = 0.0f;
};

}  // namespace Engine::UIDraw
