#pragma once
// A monospaced face with round numbers, so expected layouts can be worked out by hand: every
// character is half the font size wide, ascent 0.8, descent 0.2, and lines `lineHeight` apart.
// Every glyph but the space leaves a box of ink 0.4 wide and 0.6 tall on the baseline; its
// texture corner tells which bake was asked for.
#include "Engine/UIDraw/UIFont.h"

namespace Engine::UIDraw::Testing {

class FakeFont : public UIFont {
public:
    float lineHeight = 1.0f;

    float Ascent(bool) const override { return 0.8f; }
    float Descent(bool) const override { return 0.2f; }
    float LineHeight(bool) const override { return lineHeight; }
    float Advance(bool, char32_t) const override { return 0.5f; }
    bool Glyph(bool, float pixelSize, char32_t c, GlyphQuad& out) const override {
        if (c == U' ') {
            return false;
        }
        out.box = UI::Rect{0.05f, 0.0f, 0.4f, 0.6f};
        out.uvMin = {pixelSize / 1000.0f, 0.0f};
        out.uvMax = {pixelSize / 1000.0f, 0.5f};
        return true;
    }
};

}  // namespace Engine::UIDraw::Testing
