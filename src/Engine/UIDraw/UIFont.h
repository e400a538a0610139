#pragma once
// The faces labels are drawn with, as the layout and the drawing see them. Metrics are in units
// of the font size: 1 is the height of one line of a label, so one set of numbers serves every
// size. Pictures of glyphs depend on the size on screen, so they are asked for with it.
#include "Engine/Scene/Math.h"
#include "Engine/UI/Rect.h"

namespace Engine::UIDraw {

struct GlyphQuad {
    UI::Rect box;          // around the pen on the baseline, y up, in font-size units
    Scene::Vector2 uvMin;  // texture corner of the box's top left (v grows downwards)
    Scene::Vector2 uvMax;  // and of its bottom right
};

class UIFont {
public:
    virtual ~UIFont() = default;

    // Height above the baseline and depth below it (positive), and the distance between baselines.
    virtual float Ascent(bool bold) const = 0;
    virtual float Descent(bool bold) const = 0;
    virtual float LineHeight(bool bold) const = 0;
    // How far the pen moves after `c`; a character the face lacks measures as its stand-in.
    virtual float Advance(bool bold, char32_t c) const = 0;
    // The picture of `c` for text `pixelSize` screen pixels high. False when it leaves no ink
    // (a space).
    virtual bool Glyph(bool bold, float pixelSize, char32_t c, GlyphQuad& out) const = 0;
};

}  // namespace Engine::UIDraw
